/*
 * Plays a random clip on some of the requests. Switched-off sound, a missing source or a clip
 * still playing ends a request before any number is drawn.
 */
#include "flow/random_voice_over.h"

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "state/app_controller.h"

namespace lip {

Handle<RandomVoiceOver> RandomVoiceOver::voiceOver;

void RandomVoiceOver::Describe(TypeBuilder<RandomVoiceOver>& t) {
  t.Field("VoiceOver", &RandomVoiceOver::VoiceOver);
  t.Op("RandomCall", &RandomVoiceOver::RandomCall);
}
LIP_COMPONENT(RandomVoiceOver);

void RandomVoiceOver::OnCreate() { voiceOver = this; }

void RandomVoiceOver::RandomCall() {
  LogInfo("voiceOver Calling");
  SoundSource* source = GetComponent<SoundSource>();
  if (!AppController::isSound || !source || source->isPlaying()) return;
  int r = GameRandom().Range(0, 10);
  isCalling = r;
  // Draws of 0 to 4 go on and 5 to 9 stop here.
  if (r > 4) return;
  if (VoiceOver.empty()) {
    LogWarning("voice-over \"{}\": no clips", node()->name());
    return;
  }
  // The upper bound is exclusive: three clips give index 0, 1 or 2.
  random = GameRandom().Range(0, static_cast<int>(VoiceOver.size()));
  source->clip = VoiceOver[random];
  source->Play();
}

}  // namespace lip
