// Raises the dialog flag while its (modal) node is up, so painting and most buttons ignore input.
#pragma once

#include "platform/core/component.h"

namespace lip {

class DialogEnable : public Component {
 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace lip
