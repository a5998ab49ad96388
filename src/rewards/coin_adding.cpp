#include "rewards/coin_adding.h"

#include "platform/core/log.h"

namespace lip {

int CoinAdding::coinAdding = 150;
Handle<CoinAdding> CoinAdding::CoinAd;

void CoinAdding::Describe(TypeBuilder<CoinAdding>& t) {
  t.Field("coin", &CoinAdding::coin)
      .Field("coin1", &CoinAdding::coin1)
      .Field("particals", &CoinAdding::particals)
      .Field("watchVideo", &CoinAdding::watchVideo)
      .Field("drag", &CoinAdding::drag)
      .Field("sound", &CoinAdding::sound)
      .Field("ClamBtn", &CoinAdding::ClamBtn)
      .Field("RateUs", &CoinAdding::RateUs)
      .Field("levelSelection", &CoinAdding::levelSelection)
      .Field("levelComplete", &CoinAdding::levelComplete)
      .Field("chestBox", &CoinAdding::chestBox)
      .Field("DailyReward", &CoinAdding::DailyReward);
  t.Op("NoThanks", &CoinAdding::NoThanks)
      .Op("delay", &CoinAdding::delay)
      .Op("delay2", &CoinAdding::delay2)
      .Op("SelectionCoin", &CoinAdding::SelectionCoin)
      .Op("DailRewardCall", &CoinAdding::DailRewardCall)
      .Op("CollectMoreCoin", &CoinAdding::CollectMoreCoin)
      .Op("CoinMinus", &CoinAdding::CoinMinus)
      .Op("flaseMe", &CoinAdding::flaseMe)
      .Op("flaseDailyReward", &CoinAdding::flaseDailyReward);
}
LIP_COMPONENT(CoinAdding);

void CoinAdding::NoThanks() { LogInfo("coin run: NoThanks (coin runs are not built yet)"); }
void CoinAdding::delay() { LogInfo("coin run: delay (coin runs are not built yet)"); }
void CoinAdding::delay2() { LogInfo("coin run: delay2 of {} (coin runs are not built yet)", coinAdding); }
void CoinAdding::SelectionCoin() { LogInfo("coin run: SelectionCoin of {} (coin runs are not built yet)", coinAdding); }
void CoinAdding::DailRewardCall() { LogInfo("coin run: DailRewardCall of {} (coin runs are not built yet)", coinAdding); }
void CoinAdding::CollectMoreCoin() { LogInfo("coin run: CollectMoreCoin (coin runs are not built yet)"); }
void CoinAdding::CoinMinus() {}
void CoinAdding::flaseMe() {}
void CoinAdding::flaseDailyReward() {}

}  // namespace lip
