// Coin runs: a reward paid in equal steps every 0.1 s while coin pictures fly to the counter and the
// counter counts up; each run ends by leaving the scene or rearming itself.
//
// The four runs (the level run `delay`, the doubled level run `delay2`, the selection screens'
// `SelectionCoin` and the daily `DailRewardCall`) share one step and differ in the table in
// coin_adding.cpp. A reward is stored whole, once, when it is earned: the coins go to "totalCoin" in
// the same store transaction as the key that records the reward as had, so a kill at any moment
// leaves either all of it or none. The level runs store it in their first step with the level's
// progress key when the level has not been counted yet (NoThanks and the doubled reward's video
// leave that key to them; see LevelEnd); the selection run
// stores it in its first step; the daily run's coins are stored by the claim itself, with the claim.
// The steps then count the counter up to the stored total and never write the total themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/device/pref_store.h"
#include "state/game_state.h"

namespace lip {

class Text;

class CoinAdding : public Component {
 public:
  Handle<Node> coin;        // template of the flying coin (selection, level and daily runs)
  Handle<Node> coin1;       // template of the coin of the doubled level reward
  Handle<Node> particals;   // effect a coin shows when it arrives; child 0 of its parent is the counter label
  Handle<Node> watchVideo;  // the offer of a video for a bigger reward
  Handle<Node> drag;        // hidden in the rate-us variant and when the doubled level reward starts
  Handle<Node> sound;       // played when the daily run ends
  Handle<Node> ClamBtn;     // the claim button; flying coins start at its position
  bool RateUs = false;      // rate-us variant: no counter, `drag` hidden
  bool levelSelection = false;  // the coin counter of the selection screens
  bool levelComplete = false;   // the level-complete dialog: the video offer shows again on reactivation
  Handle<Node> chestBox;        // not used by the runs
  bool DailyReward = false;     // not used by the runs

  // The amount of the coming run (150 when the program starts).
  static inline int& coinAdding = g_gameState.coinAdding.coinAdding;
  // The coin counter of the selection screens, for parts that change the total (CoinMinus).
  static inline Handle<CoinAdding>& CoinAd = g_gameState.coinAdding.CoinAd;

  // How the four runs differ (coin_adding.cpp).
  struct RunKind;

  static void Describe(TypeBuilder<CoinAdding>& t);
  static void ResetForTests();

  // Stores `amount` coins on "totalCoin" together with `with` (the keys that record the reward as
  // had) in one transaction. Returns the new total.
  static int CreditReward(int amount, std::vector<PrefEntry> with = {});

  void NoThanks();
  void delay();
  void delay2();
  void SelectionCoin();
  void DailRewardCall();
  void CollectMoreCoin();
  void CoinMinus();
  void flaseMe();
  void flaseDailyReward();

  int loop = 1;        // number of the next step
  float f = 0;         // the count shown by the counter label
  bool first = false;  // the node has been activated before

  // A run is paying now (from its first step to its end).
  bool paying() const { return running_ != nullptr; }

 protected:
  void OnFirstRun() override;
  void OnActivate() override;

 private:
  void Step(const RunKind& run);
  void EndRun(const RunKind& run);
  Text* CounterLabel() const;

  // A run is paying: set by its first step, cleared by its end. A second start meanwhile (a double
  // press) is ignored, as it would pay the reward twice.
  const RunKind* running_ = nullptr;
};

}  // namespace lip
