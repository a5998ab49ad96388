// A tap on a 2D object turned into a named message to another node.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class AdsClick : public Component {
 public:
  Handle<Node> TragetObject;
  std::string SendMessageToTraget;

  static void Describe(TypeBuilder<AdsClick>& t);

 protected:
  void OnFrame() override;
};

}  // namespace lip
