/*
 * Ties the shared dialog flag to this node's activation and deactivation.
 */
#include "flow/dialog_enable.h"

#include "state/app_controller.h"

namespace lip {

LIP_COMPONENT(DialogEnable);

void DialogEnable::OnActivate() { AppController::IsDialog = true; }
void DialogEnable::OnDeactivate() { AppController::IsDialog = false; }

}  // namespace lip
