// Starts the node's music when the node is created (the clip loops as set on its source).
#pragma once

#include "platform/core/component.h"

namespace lip {

class BgMusic : public Component {
 protected:
  void OnCreate() override;
};

}  // namespace lip
