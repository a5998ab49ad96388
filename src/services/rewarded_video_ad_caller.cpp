#include "services/rewarded_video_ad_caller.h"

#include "platform/core/log.h"
#include "platform/audio/audio.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "rewards/coin_adding.h"
#include "state/app_controller.h"

namespace lip {

void RewardedVideoAdCaller::Describe(TypeBuilder<RewardedVideoAdCaller>& t) {
  t.Field("homeDialog", &RewardedVideoAdCaller::homeDialog)
      .Field("HomeDialog", &RewardedVideoAdCaller::HomeDialog)
      .Field("SelectionCoin", &RewardedVideoAdCaller::SelectionCoin)
      .Field("skip", &RewardedVideoAdCaller::skip);
  t.Op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
      .Op("CancelRewardedVideo", &RewardedVideoAdCaller::CancelRewardedVideo)
      .Op("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
}
LIP_COMPONENT(RewardedVideoAdCaller);

void RewardedVideoAdCaller::WatchRewardedVideo() {
  LogInfo("rewarded video on {}: stand-in, rewarding at once", node()->name());
  VideoWatches();
}

void RewardedVideoAdCaller::CancelRewardedVideo() {}

void RewardedVideoAdCaller::VideoWatches() {
  if (!HomeDialog && !skip) {
    // A locked item: its unlock key opens it for good, and its lock icon goes.
    LogInfo("rewarded video: unlocked {}{}", AppController::myPath, AppController::myName);
    GetPrefs().SetInt(AppController::myPath + AppController::myName, 1);
    if (Node* lockIcon = node()->child(0)) lockIcon->SetActive(false);
    return;
  }
  CoinAdding* coins = node()->GetComponent<CoinAdding>();
  if (HomeDialog && !coins) {
    LogWarning("rewarded video on {}: no coin run on the offer's node; nothing granted", node()->name());
    return;
  }
  if (HomeDialog && SelectionCoin) {
    // The selection screens' coins: the run stores the 500 in its first step.
    CoinAdding::coinAdding = 500;
    AppController::soundCheck(node());
    coins->SelectionCoin();
    return;
  }
  if (HomeDialog) {
    // The level-complete coins, doubled: the run stores the 300 in its first step together with the
    // level's progress key (one write, so a kill never parts them); the key is not raised here.
    SetShown(coins->drag, false);
    if (Node* sound = coins->sound.get()) {
      SoundSource* source = sound->GetComponent<SoundSource>();
      SoundSource* own = node()->GetComponent<SoundSource>();
      if (source && own) source->clip = own->clip;
      AppController::soundCheck(sound);
    }
    LogInfo("rewarded video: level coins doubled");
    CoinAdding::coinAdding = 300;
    coins->delay2();
    return;
  }
  LogInfo("rewarded video on {}: this offer's reward is not built yet", node()->name());
}

}  // namespace lip
