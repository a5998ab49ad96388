/*
 * Starts sound on activation in one of two ways. A single sound goes through the shared sound
 * check, while a pair runs as a routine that waits for the first clip and then swaps in the second
 * on the same source.
 */
#include "flow/sound_calling_on_awake.h"

#include "platform/audio/audio.h"
#include "platform/render/renderer.h"
#include "state/app_controller.h"

namespace lip {

void SoundCallingOnAwake::Describe(TypeBuilder<SoundCallingOnAwake>& t) {
  t.Field("useTwo", &SoundCallingOnAwake::useTwo);
  t.Field("au", &SoundCallingOnAwake::au);
}
LIP_COMPONENT(SoundCallingOnAwake);

void SoundCallingOnAwake::OnActivate() {
  if (!useTwo) {
    AppController::soundCheck(node());
    return;
  }
  if (AppController::isSound && GetComponent<SoundSource>()) StartRoutine(PlayBoth());
}

// The routine ends with the node's deactivation, so each activation plays the pair at most once.
Routine SoundCallingOnAwake::PlayBoth() {
  // A handle, so that the wait can notice a source destroyed in the meantime.
  Handle<SoundSource> source = GetComponent<SoundSource>();
  source->Play();
  co_await WaitUntil([source] { return !source || !source->isPlaying(); });
  if (!source) co_return;
  if (Renderer* picture = GetComponent<Renderer>()) picture->SetEnabled(true);
  source->clip = au;
  source->Play();
}

}  // namespace lip
