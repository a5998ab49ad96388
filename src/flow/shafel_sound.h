// Slides two nodes sideways on request (an animation event or a scheduled call).
#pragma once

#include "platform/core/component.h"

namespace lip {

class ShafelSound : public Component {
 public:
  Handle<Node> g1;
  Handle<Node> g2;

  static void Describe(TypeBuilder<ShafelSound>& t);
  void Delay();
};

}  // namespace lip
