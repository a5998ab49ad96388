// The level-complete coin dialog's buttons until the coin rewards are built: each press is a
// logged request, so the dialog can be shown and closed from the photo frame.
#pragma once

#include "platform/core/component.h"

namespace lip {

class CoinDialogStub : public Component {
 public:
  static void Describe(TypeBuilder<CoinDialogStub>& t);
  void Collect();
  void Video();
};

}  // namespace lip
