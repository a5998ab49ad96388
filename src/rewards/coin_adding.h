// Coin runs: a reward credited in equal steps every 0.1 s while coin pictures fly to the counter
// and the counter counts up; each run ends by leaving the scene or rearming itself.
//
// The runs are not built yet: every operation is declared with its final name so the offers that
// start them (videos, the calendar, the level-complete dialog) can call them; each logs a line.
#pragma once

#include "platform/core/component.h"

namespace lip {

class CoinAdding : public Component {
 public:
  Handle<Node> coin;
  Handle<Node> coin1;
  Handle<Node> particals;
  Handle<Node> watchVideo;
  Handle<Node> drag;
  Handle<Node> sound;
  Handle<Node> ClamBtn;
  bool RateUs = false;
  bool levelSelection = false;
  bool levelComplete = false;
  Handle<Node> chestBox;
  bool DailyReward = false;

  // The amount of the coming run (150 when the program starts).
  static int coinAdding;
  // The coin counter of the selection screens.
  static Handle<CoinAdding> CoinAd;

  static void Describe(TypeBuilder<CoinAdding>& t);

  void NoThanks();
  void delay();
  void delay2();
  void SelectionCoin();
  void DailRewardCall();
  void CollectMoreCoin();
  void CoinMinus();
  void flaseMe();
  void flaseDailyReward();
};

}  // namespace lip
