#include "services/rewarded_video_ad_caller.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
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
  LogInfo("rewarded video on {}: this offer's reward is not built yet", node()->name());
}

}  // namespace lip
