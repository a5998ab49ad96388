// Keeps a strip picture switched off while its node is up (the strip only holds layout).
#pragma once

#include "platform/core/component.h"

namespace lip {

class BlackPatiHide : public Component {
 protected:
  void OnActivate() override;
};

}  // namespace lip
