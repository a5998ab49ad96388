#include "rewards/shop_shelf.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "rewards/coin_sale_purchase.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

// ---- A card ----

void ShopItem::Describe(TypeBuilder<ShopItem>& t) {
  t.Field("price", &ShopItem::price)
      .Field("path", &ShopItem::path)
      .Field("ObjectName", &ShopItem::ObjectName);
  t.Op("Offer", &ShopItem::Offer);
}
LIP_COMPONENT(ShopItem);

bool ShopItem::owned() const { return GetPrefs().GetInt(UnlockKey()) == 1; }

void ShopItem::Offer() {
  AppController::soundCheck(node());
  ShopShelf* shelf = node()->GetComponentInParent<ShopShelf>();
  if (!shelf) {
    LogWarning("shop: the card {} is on no shelf", node()->name());
    return;
  }
  shelf->Offer(*this);
}

void ShopItem::ShowOwned() const {
  const bool had = owned();
  if (node()->childCount() > 0) node()->child(0)->SetActive(!had);
  if (Node* tick = node()->Find("Owned")) tick->SetActive(had);
}

// ---- The shelf ----

void ShopShelf::Describe(TypeBuilder<ShopShelf>& t) {
  t.Field("sale", &ShopShelf::sale).Field("coins", &ShopShelf::coins);
  t.Op("Close", &ShopShelf::Close);
}
LIP_COMPONENT(ShopShelf);

void ShopShelf::OnActivate() {
  shownCoins_ = -1;
  Refresh();
}

void ShopShelf::OnFrame() { Refresh(); }

void ShopShelf::Refresh() {
  const int total = GetPrefs().GetInt(keys::kTotalCoin);
  if (total == shownCoins_) return;
  shownCoins_ = total;
  if (Text* wallet = coins.get()) wallet->text = std::to_string(total);
  std::vector<ShopItem*> items;
  node()->GetComponentsInChildren(items, /*includeInactive=*/true);
  for (const ShopItem* item : items) item->ShowOwned();
}

void ShopShelf::Offer(ShopItem& item) {
  if (item.owned()) {
    LogInfo("shop: {} is had already", item.UnlockKey());
    return;
  }
  Node* dialog = sale.get();
  CoinSalePurchase* purchase = dialog ? dialog->GetComponent<CoinSalePurchase>() : nullptr;
  if (!purchase) {
    LogWarning("shop: no coin-sale dialog for {}", item.UnlockKey());
    return;
  }
  // The dialog reads its price when it opens, so it is set up first.
  dialog->SetActive(false);
  purchase->myCoinValue = item.price;
  purchase->path = item.path;
  purchase->ObjectName = item.ObjectName;
  purchase->RequestingObject = item.node();
  dialog->SetActive(true);
  // A purchase changes the store only after this; the next frame's refresh shows it.
  shownCoins_ = -1;
}

void ShopShelf::Close() { node()->root()->SetActive(false); }

bool ShopShelf::AnythingAffordable(const Node& shelf) {
  const int total = GetPrefs().GetInt(keys::kTotalCoin);
  std::vector<ShopItem*> items;
  shelf.GetComponentsInChildren(items, /*includeInactive=*/true);
  for (const ShopItem* item : items)
    if (item->price <= total && !item->owned()) return true;
  return false;
}

}  // namespace lip
