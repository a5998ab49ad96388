// The sound on/off button. Sound is on at every start; switching it off silences everything
// through the listener volume and stops any component from starting a sound.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace lip {

class MusicCheck : public Component {
 public:
  std::shared_ptr<Sprite> On;
  std::shared_ptr<Sprite> off;

  static void Describe(TypeBuilder<MusicCheck>& t);

  void Music();

 protected:
  void OnCreate() override;
};

}  // namespace lip
