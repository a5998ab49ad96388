#include "flow/first_time_hint.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/pref_store.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "rewards/shop_shelf.h"
#include "state/app_controller.h"

namespace lip {

void FirstTimeHint::Describe(TypeBuilder<FirstTimeHint>& t) {
  t.Field("key", &FirstTimeHint::key)
      .Field("seconds", &FirstTimeHint::seconds)
      .Field("unless", &FirstTimeHint::unless)
      .Field("affordableIn", &FirstTimeHint::affordableIn);
}
LIP_COMPONENT(FirstTimeHint);

void FirstTimeHint::OnFirstRun() {
  if (node()->childCount() > 0) node()->child(0)->SetActive(false);
}

void FirstTimeHint::Decide() {
  decided_ = true;
  Node* hint = node()->childCount() > 0 ? node()->child(0) : nullptr;
  if (!hint || key.empty()) return;
  PrefStore& prefs = GetPrefs();
  if (prefs.GetInt(key) == 1) return;
  if (const Node* u = unless.get(); u && u->activeInHierarchy()) return;
  if (const Node* shelf = affordableIn.get(); shelf && !ShopShelf::AnythingAffordable(*shelf)) return;
  hint->SetActive(true);
  left_ = seconds > 0 ? seconds : 5.0f;
  prefs.SetInt(key, 1);  // shown once, even if the game is closed while it shows
  LogInfo("first-time hint \"{}\" shown", key);
}

void FirstTimeHint::OnFrame() {
  if (!decided_) {
    // Never under a dialog (the rate-us offer, a loading cover): the hint waits until it goes.
    if (!AppController::IsDialog) Decide();
    return;
  }
  if (left_ <= 0) return;
  left_ -= Engine::Current().time().deltaTime;
  bool touched = false;
  for (const Touch& t : Input::Get().touches()) touched |= t.phase == TouchPhase::Began;
  if (touched || left_ <= 0) Hide();
}

void FirstTimeHint::Hide() {
  left_ = 0;
  if (node()->childCount() > 0) node()->child(0)->SetActive(false);
}

}  // namespace lip
