#include "flow/dialog_flag.h"

#include "state/app_controller.h"

namespace lip {

LIP_COMPONENT(DialogEnable);

void DialogEnable::OnActivate() { AppController::DialogOpened(); }

void DialogEnable::OnDeactivate() { AppController::DialogClosed(); }

}  // namespace lip
