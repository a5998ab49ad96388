// The main selection's shop: every locked item of free style's tool bar is on its shelf at the
// price free style asks, a card is bought through the coin sale (too few coins take nothing) and
// opens the item in free style, and its first-time hint waits until the coins buy something.
#include <map>
#include <vector>

#include "flow/first_time_hint.h"
#include "platform/device/pref_store.h"
#include "platform/ui/text.h"
#include "rewards/coin_sale_purchase.h"
#include "rewards/shop_shelf.h"
#include "selection_scene.h"
#include "state/pref_keys.h"
#include "tools/palette.h"

namespace lip::test {
namespace {

class ShopScene : public SelectionContentScene {
 protected:
  void SetUp() override {
    SelectionContentScene::SetUp();
    GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us offer over the menu
  }

  std::vector<ShopItem*> Cards() {
    std::vector<ShopItem*> cards;
    if (Node* grid = Find("Shop/Window/Grid")) grid->GetComponentsInChildren(cards, true);
    return cards;
  }
  void OpenShop() {
    Load("03 ScreenSelection");
    Frames(2);
    Tap("Canvas/Shop");
    ASSERT_TRUE(Shown("Shop/Window"));
  }
  ShopItem* CardPricedAt(int price) {
    for (ShopItem* card : Cards())
      if (card->price == price) return card;
    ADD_FAILURE() << "no card at " << price;
    return nullptr;
  }
};

TEST_F(ShopScene, TheShelfHoldsEveryLockedItemOfTheToolBarAtFreeStylesPrice) {
  // Free style's locked items, and the price of those it sells for coins itself.
  Load("06 FreeHand");
  Frames(2);
  std::vector<UiButtonClicks*> buttons;
  for (Node* root : engine.Roots()) root->GetComponentsInChildren(buttons, true);
  std::map<std::string, int> locked;  // unlock key -> the free-style sale's price (0: a video)
  for (const UiButtonClicks* b : buttons)
    if (b->isLock) locked[b->unlockKey()] = 0;
  std::vector<CoinSalePurchase*> sales;
  Find("Canvas/CoinSale")->GetComponentsInChildren(sales, true);
  for (const CoinSalePurchase* sale : sales) locked[sale->UnlockKey()] = sale->myCoinValue;
  ASSERT_GE(locked.size(), 10u);

  OpenShop();
  std::map<std::string, int> shelf;
  for (const ShopItem* card : Cards()) {
    EXPECT_GT(card->price, 0) << card->UnlockKey();
    shelf[card->UnlockKey()] = card->price;
  }
  ASSERT_EQ(shelf.size(), locked.size()) << "one card per locked item";
  for (const auto& [key, price] : locked) {
    ASSERT_TRUE(shelf.count(key)) << key;
    if (price > 0) {
      EXPECT_EQ(shelf[key], price) << key << ": the same price in both places";
    }
  }
  // Each card shows its price, inside the window.
  const Rect window = ScreenRectOf(*Find("Shop/Window"));
  for (ShopItem* card : Cards()) {
    const Rect r = ScreenRectOf(*card->node());
    EXPECT_TRUE(r.x >= window.x && r.xMax() <= window.xMax() && r.y >= window.y && r.yMax() <= window.yMax())
        << card->UnlockKey();
    EXPECT_EQ(card->node()->Find("Lock/Price/Amount")->GetComponent<Text>()->text,
              std::to_string(card->price));
  }
}

TEST_F(ShopScene, ACardIsBoughtThroughTheCoinSaleAndOpensTheItemInFreeStyle) {
  GetPrefs().SetInt(keys::kTotalCoin, 250);
  OpenShop();
  EXPECT_EQ(Find("Shop/Window/Wallet/Count")->GetComponent<Text>()->text, "250");

  // Too few coins: nothing is taken and nothing opens.
  ShopItem* dear = CardPricedAt(300);
  ASSERT_NE(dear, nullptr);
  Tap(dear->node()->Path());
  ASSERT_TRUE(Shown("Shop/CoinSale"));
  Tap("Shop/CoinSale/Buy");
  EXPECT_TRUE(Shown("Shop/CoinSale/Panel/NotEnough"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kTotalCoin), 250);
  EXPECT_NE(GetPrefs().GetInt(dear->UnlockKey()), 1);
  Tap("Shop/CoinSale/Close");
  EXPECT_FALSE(Shown("Shop/CoinSale"));
  EXPECT_TRUE(Shown("Shop/Window"));

  ShopItem* card = CardPricedAt(200);
  ASSERT_NE(card, nullptr);
  const std::string key = card->UnlockKey();
  Tap(card->node()->Path());
  ASSERT_TRUE(Shown("Shop/CoinSale"));
  EXPECT_EQ(Find("Shop/CoinSale/Panel/Price/Amount")->GetComponent<Text>()->text, "200");
  Tap("Shop/CoinSale/Buy");
  Frames(1);
  EXPECT_FALSE(Shown("Shop/CoinSale"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kTotalCoin), 50);
  EXPECT_EQ(GetPrefs().GetInt(key), 1);
  EXPECT_EQ(Find("Shop/Window/Wallet/Count")->GetComponent<Text>()->text, "50");
  EXPECT_FALSE(card->node()->child(0)->activeSelf()) << "the lock and price go";
  EXPECT_TRUE(card->node()->Find("Owned")->activeSelf());
  // A card had is not sold again.
  Tap(card->node()->Path());
  EXPECT_FALSE(Shown("Shop/CoinSale"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kTotalCoin), 50);

  // Free style shows the item open.
  Load("06 FreeHand");
  Frames(2);
  std::vector<UiButtonClicks*> buttons;
  for (Node* root : engine.Roots()) root->GetComponentsInChildren(buttons, true);
  int found = 0;
  for (const UiButtonClicks* b : buttons)
    if (b->isLock && b->unlockKey() == key) {
      ++found;
      EXPECT_FALSE(b->node()->child(0)->activeSelf()) << key << ": no lock in free style";
    }
  EXPECT_EQ(found, 1);
}

TEST_F(ShopScene, TheHintWaitsUntilTheCoinsBuySomethingThenShowsOnce) {
  const struct {
    int coins;
    bool shown;
  } visits[] = {{0, false}, {149, false}, {150, true}, {5000, false}};
  for (const auto& v : visits) {
    SCOPED_TRACE(v.coins);
    GetPrefs().SetInt(keys::kTotalCoin, v.coins);
    Load("03 ScreenSelection");
    Frames(2);
    EXPECT_EQ(Shown("Canvas/ShopHint/Hint"), v.shown);
    EXPECT_EQ(GetPrefs().GetInt(keys::kHintShop), v.coins >= 150 ? 1 : 0);
  }
}

// The hint never shows under a dialog, where it would go unseen and still count as shown: it
// waits for the rate-us offer of the second visit to close.
TEST_F(ShopScene, TheHintWaitsForADialogOverTheMenuToClose) {
  GetPrefs().SetInt(keys::kTotalCoin, 150);
  GetPrefs().SetInt(keys::kShowRateUs, 1);  // this visit offers the rating
  Load("03 ScreenSelection");
  Frames(2);
  ASSERT_TRUE(Shown("Dialogs/RateUs"));
  EXPECT_FALSE(Shown("Canvas/ShopHint/Hint"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kHintShop), 0);
  Tap("Dialogs/RateUs/Close");
  Frames(2);
  ASSERT_FALSE(Shown("Dialogs/RateUs"));
  EXPECT_TRUE(Shown("Canvas/ShopHint/Hint"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kHintShop), 1);
}

}  // namespace
}  // namespace lip::test
