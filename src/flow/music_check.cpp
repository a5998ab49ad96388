/*
 * Keeps the shared isSound flag, the listener volume and the button's picture in step. Music
 * changes all three, while OnCreate fits a newly created node to the flag as it stands.
 */
#include "flow/music_check.h"

#include "flow/picture.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "state/app_controller.h"

namespace lip {

void MusicCheck::Describe(TypeBuilder<MusicCheck>& t) {
  t.Field("On", &MusicCheck::On);
  t.Field("off", &MusicCheck::off);
  t.Op("Music", &MusicCheck::Music);
}
LIP_COMPONENT(MusicCheck);

// The scene shows the "on" picture; a scene entered with sound off corrects it here.
void MusicCheck::OnCreate() {
  if (AppController::isSound) return;
  SetPicture(node(), off);
  if (SoundSource* source = GetComponent<SoundSource>()) source->SetEnabled(false);
}

void MusicCheck::Music() {
  if (AppController::IsDialog) return;
  Audio& audio = Engine::Current().Module<Audio>();
  // The branches read the state before the press: true means this press silences the game. The
  // flag flips last.
  if (AppController::isSound) {
    SetPicture(node(), off);
    audio.SetVolume(0);
  } else {
    SetPicture(node(), On);
    audio.SetVolume(1);
  }
  AppController::isSound = !AppController::isSound;
}

}  // namespace lip
