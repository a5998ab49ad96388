// Plays the node's sound each time the node shows; optionally a second clip once the first ended,
// and the node's picture shows with the second clip.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/audio/sound_clip.h"

namespace lip {

class SoundCallingOnAwake : public Component {
 public:
  bool useTwo = false;
  std::shared_ptr<SoundClip> au;  // the second clip

  static void Describe(TypeBuilder<SoundCallingOnAwake>& t);

 protected:
  void OnActivate() override;

 private:
  Routine PlayBoth();
};

}  // namespace lip
