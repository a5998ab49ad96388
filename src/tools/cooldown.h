// A draining fill image (a countdown ring): empties in `waitTime` seconds while `coolingDown`.
#pragma once

#include "platform/core/component.h"

namespace lip {

class Image;

class Cooldown : public Component {
 public:
  Handle<Image> cooldown;
  bool coolingDown = false;
  float waitTime = 30;

  static void Describe(TypeBuilder<Cooldown>& t);

 protected:
  void OnFrame() override;
};

}  // namespace lip
