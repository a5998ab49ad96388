// The common sound rule: a node's sound starts when sound is on and it is not playing already.
#include <exception>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "state/app_controller.h"

namespace lip {

void AppController::soundCheck(Node* node) {
  if (!isSound || !node) return;
  try {
    SoundSource* source = node->GetComponent<SoundSource>();
    if (source && !source->isPlaying()) source->Play();
  } catch (const std::exception& e) {
    LogWarning("sound of \"{}\" did not start: {}", node->name(), e.what());
  }
}

}  // namespace lip
