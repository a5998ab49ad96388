#include "rewards/coin_sale_purchase.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "rewards/coin_adding.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

void CoinSalePurchase::Describe(TypeBuilder<CoinSalePurchase>& t) {
  t.Field("myCoinValue", &CoinSalePurchase::myCoinValue)
      .Field("path", &CoinSalePurchase::path)
      .Field("ObjectName", &CoinSalePurchase::ObjectName)
      .Field("RequestingObject", &CoinSalePurchase::RequestingObject)
      .Field("particals", &CoinSalePurchase::particals)
      .Field("coinMinus", &CoinSalePurchase::coinMinus)
      .Field("homeDailog", &CoinSalePurchase::homeDailog)
      .Field("AnimateFalse", &CoinSalePurchase::AnimateFalse)
      .Field("notEnoughCoins", &CoinSalePurchase::notEnoughCoins)
      .Field("priceText", &CoinSalePurchase::priceText);
  t.Op("BuyItem", &CoinSalePurchase::BuyItem)
      .Op("Cross", &CoinSalePurchase::Cross)
      .Op("Cross1", &CoinSalePurchase::Cross1)
      .Op("FalseMe", &CoinSalePurchase::FalseMe)
      .Op("ResetMyPos", &CoinSalePurchase::ResetMyPos);
}
LIP_COMPONENT(CoinSalePurchase);

// The total is read again on each activation, so a dialog reopened after coins were earned or
// spent shows the current amount, and an earlier "not enough coins" message is gone.
void CoinSalePurchase::OnActivate() {
  AppController::DialogOpened();
  if (Text* t = coinMinus.get()) t->text = std::to_string(GetPrefs().GetInt(keys::kTotalCoin));
  if (Text* t = priceText.get()) t->text = std::to_string(myCoinValue);
  SetShown(notEnoughCoins, false);
}

void CoinSalePurchase::OnDeactivate() { AppController::DialogClosed(); }

void CoinSalePurchase::OnFrame() {
  Node* message = notEnoughCoins.get();
  if (!message || !message->activeSelf()) return;
  if (myCoinValue >= 0 && GetPrefs().GetInt(keys::kTotalCoin) >= myCoinValue) {
    LogInfo("coin sale: the total now covers {}; the player may buy", myCoinValue);
    message->SetActive(false);
  }
}

void CoinSalePurchase::BuyItem() {
  if (Node* pressed = EventSystem::Get().currentSelected()) AppController::soundCheck(pressed);
  PrefStore& prefs = GetPrefs();
  const std::string key = UnlockKey();
  // An unlock key of 1 means the item is owned. This test comes before the price test, so a second
  // press on an owned item closes the dialog and costs nothing.
  if (prefs.GetInt(key) == 1) {
    LogInfo("coin sale: {} is open already; nothing taken", key);
    Cross();
    return;
  }
  const int total = prefs.GetInt(keys::kTotalCoin);
  // A total equal to the price is enough: 300 coins buy an item at 300 and leave 0. A negative
  // price is refused, because subtracting it would add coins.
  if (myCoinValue < 0 || total < myCoinValue) {
    // Too few coins: nothing is taken and nothing opens; the dialog offers the video for coins.
    LogInfo("coin sale: {} costs {}, the player has {}; not bought", key, myCoinValue, total);
    SetShown(notEnoughCoins, true);
    return;
  }
  SetShown(notEnoughCoins, false);
  SetShown(particals, true);
  LogDebug("coin sale: price {}", myCoinValue);
  // The coins and the unlock in one write: a kill leaves the item either bought and paid, or neither.
  const bool onDisk = prefs.SetAll({{std::string(keys::kTotalCoin), total - myCoinValue}, {key, 1}});
  LogInfo("coin sale: {} bought for {}, total {}{}", key, myCoinValue, total - myCoinValue,
          onDisk ? "" : " (waiting for the disk)");
  if (Text* t = coinMinus.get()) t->text = std::to_string(total - myCoinValue);
  // Child 0 is the lock icon; a button without children is left as it is.
  if (Node* item = RequestingObject.get(); item && item->childCount() > 0) item->child(0)->SetActive(false);
  if (CoinAdding* counter = CoinAdding::CoinAd.get()) counter->CoinMinus();
  Cross();
}

// Hides the parent of the selected control, so the button must be a direct child of what it
// closes. With nothing selected, nothing is hidden.
void CoinSalePurchase::Cross() {
  if (Node* pressed = EventSystem::Get().currentSelected())
    if (Node* dialog = pressed->parent()) dialog->SetActive(false);
  LogDebug("homeDailog Calling");
}

void CoinSalePurchase::Cross1() { Cross(); }

void CoinSalePurchase::FalseMe() { node()->SetActive(false); }

void CoinSalePurchase::ResetMyPos() { node()->SetLocalPosition({-1100, 0, 0}); }

}  // namespace lip
