// The shop of the main selection: a card for every locked item of free style's tool bar (colours,
// glitters, patterns, blushes, eye shadows, stickers, diamonds) with its price in coins, so coins
// have a visible use. A tap on a card the player does not have yet opens the shop's one coin-sale
// dialog for that item, which buys it as every coin sale does (the balance checked, the coins and
// the unlock in one write); a card the player has shows a tick instead of its lock and price.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class Text;

class ShopItem : public Component {
 public:
  int price = 0;
  std::string path;        // prefix of the item's unlock key, as the tool bar's button has it
  std::string ObjectName;  // the item's name; the unlock key is path + ObjectName

  static void Describe(TypeBuilder<ShopItem>& t);

  std::string UnlockKey() const { return path + ObjectName; }
  bool owned() const;
  // The card's button: the shelf's coin-sale dialog for this item.
  void Offer();
  // Child 0 (the lock and the price) while not owned, the child "Owned" (a tick) once owned.
  void ShowOwned() const;
};

class ShopShelf : public Component {
 public:
  Handle<Node> sale;   // the coin-sale dialog the cards open (content "rewards/CoinSale")
  Handle<Text> coins;  // the player's coins, over the cards

  static void Describe(TypeBuilder<ShopShelf>& t);

  void Offer(ShopItem& item);
  void Close();

  // Whether the stored coins buy at least one item on the shelf under `shelf` that the player
  // does not have yet (the cards may be hidden).
  static bool AnythingAffordable(const Node& shelf);

 protected:
  void OnActivate() override;
  // A purchase ends in the dialog; the wallet and the ticks follow the store while the shop shows.
  void OnFrame() override;

 private:
  void Refresh();
  int shownCoins_ = -1;
};

}  // namespace lip
