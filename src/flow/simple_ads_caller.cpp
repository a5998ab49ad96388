/*
 * Decides once, at the first run, what happens to the overlay; the first case that applies wins:
 * the remote setting, then the two one-shot flags, then hiding as the default.
 */
#include "flow/simple_ads_caller.h"

#include "services/remote_settings.h"
#include "state/app_controller.h"

namespace lip {

bool SimpleAdsCaller::secondtime = false;

void SimpleAdsCaller::Describe(TypeBuilder<SimpleAdsCaller>& t) { t.Field("loading", &SimpleAdsCaller::loading); }
LIP_COMPONENT(SimpleAdsCaller);

void SimpleAdsCaller::OnFirstRun() {
  Node* overlay = node()->root();
  if (GetRemoteSettings().GetBool("ReviewGame_7", false)) {
    overlay->SetActive(false);
    return;
  }
  // Clearing the flag here makes it keep the overlay for one start only.
  if (AppController::VideoAdCall) {
    AppController::VideoAdCall = false;
    return;
  }
  if (AppController::cpAllowFalse) {
    AppController::cpAllowFalse = false;
    return;
  }
  if (!secondtime) {
    overlay->SetActive(false);
    secondtime = true;
    return;
  }
  overlay->SetActive(false);
  if (Node* l = loading.get()) l->SetActive(false);
}

}  // namespace lip
