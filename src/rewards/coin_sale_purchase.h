// The coin-sale dialog of a locked item: buying takes the price from the coin total and unlocks the
// item it was opened for. With too few coins nothing is taken and nothing opens: the dialog says so
// and shows its offer of a video for coins (a coin run of its own, which counts the dialog's counter
// up), after which the player may buy.
//
// The dialog is described once (content "rewards/CoinSale") and placed in a scene per item, with the
// price, the unlock key (`path` + `ObjectName`) and the item's button set there.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class Text;

class CoinSalePurchase : public Component {
 public:
  int myCoinValue = 0;            // the price in coins
  std::string path;               // prefix of the item's unlock key
  std::string ObjectName;         // the item's name; the unlock key is path + ObjectName
  Handle<Node> RequestingObject;  // the item's button; its child 0 is the lock icon
  Handle<Node> particals;         // effect shown when the item is bought
  Handle<Text> coinMinus;         // the coin counter shown in the dialog
  Handle<Node> homeDailog;        // not used by the operations
  Handle<Node> AnimateFalse;      // not used by the operations
  Handle<Node> notEnoughCoins;    // the "not enough coins" message with the video offer
  Handle<Text> priceText;         // shows the price

  static void Describe(TypeBuilder<CoinSalePurchase>& t);

  std::string UnlockKey() const { return path + ObjectName; }

  void BuyItem();
  void Cross();
  void Cross1();
  void FalseMe();
  void ResetMyPos();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  // The "not enough coins" message goes once the total covers the price (the dialog's own video
  // for coins has paid).
  void OnFrame() override;
};

}  // namespace lip
