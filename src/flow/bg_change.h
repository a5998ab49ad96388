// A random loading background each time the loading picture shows.
#pragma once

#include "platform/core/component.h"

namespace lip {

class BgChange : public Component {
 public:
  static constexpr int kBackgrounds = 5;  // "0 loading/bg/bg1" .. "bg5"

 protected:
  void OnActivate() override;
};

}  // namespace lip
