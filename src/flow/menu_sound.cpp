/*
 * Offers one operation for buttons to bind, which plays the node's own source and does nothing
 * while sound is off or no source exists.
 */
#include "flow/menu_sound.h"

#include "platform/audio/audio.h"
#include "state/app_controller.h"

namespace lip {

void MenuSound::Describe(TypeBuilder<MenuSound>& t) { t.Op("MenuSoundPlay", &MenuSound::MenuSoundPlay); }
LIP_COMPONENT(MenuSound);

void MenuSound::MenuSoundPlay() {
  if (!AppController::isSound) return;
  if (SoundSource* source = GetComponent<SoundSource>()) source->Play();
}

}  // namespace lip
