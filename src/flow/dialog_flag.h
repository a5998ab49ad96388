// The dialog flag: up while a modal node shows, so painting and most buttons ignore input.
#pragma once

#include "platform/core/component.h"

namespace lip {

// Raises the dialog flag while its (modal) node is up.
class DialogEnable : public Component {
 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace lip
