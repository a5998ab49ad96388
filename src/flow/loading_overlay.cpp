#include "flow/loading_overlay.h"

#include <string>

#include "platform/core/random.h"
#include "platform/scene/content.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "platform/ui/picture.h"
#include "state/app_controller.h"

namespace lip {

LIP_COMPONENT(BgChange);

void BgChange::OnActivate() {
  int k = GameRandom().Range(1, kBackgrounds + 1);
  chosen_ = "0 loading/bg/bg" + std::to_string(k);
  if (ran_) {
    Show();
  } else {
    GetResources().Prefetch(chosen_);
  }
}

void BgChange::OnFirstRun() {
  ran_ = true;
  Show();
}

void BgChange::Show() { SetPicture(node(), GetResources().LoadSprite(chosen_)); }

void SimpleAdsCaller::Describe(TypeBuilder<SimpleAdsCaller>& t) {
  t.Field("loading", &SimpleAdsCaller::loading);
}
LIP_COMPONENT(SimpleAdsCaller);

void SimpleAdsCaller::OnFirstRun() {
  Node* overlay = node()->root();
  if (GetRemoteSettings().GetBool("ReviewGame_7", false)) {
    overlay->SetActive(false);
    return;
  }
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
