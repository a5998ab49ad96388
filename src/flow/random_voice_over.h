// A random voice-over, half of the times it is asked.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/audio/sound_clip.h"

namespace lip {

class RandomVoiceOver : public Component {
 public:
  std::vector<std::shared_ptr<SoundClip>> VoiceOver;

  static Handle<RandomVoiceOver> voiceOver;
  static void Describe(TypeBuilder<RandomVoiceOver>& t);

  void RandomCall();

 protected:
  void OnCreate() override;

 private:
  int isCalling = 0;  // the last coin toss, 0..9
  int random = 0;     // the last clip index
};

}  // namespace lip
