// Plays the node's sound on request, from the start even when it already plays.
#pragma once

#include "platform/core/component.h"

namespace lip {

class MenuSound : public Component {
 public:
  static void Describe(TypeBuilder<MenuSound>& t);
  void MenuSoundPlay();
};

}  // namespace lip
