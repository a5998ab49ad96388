#include "ads/inilization_rewarded_video.h"

#include <exception>

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "ads/static_ref.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/ad_kit.h"

namespace lip {

void InilizationRewardedVideo::Describe(TypeBuilder<InilizationRewardedVideo>& t) {
  t.Op("CallingRewardedVideo", &InilizationRewardedVideo::CallingRewardedVideo);
}
LIP_COMPONENT(InilizationRewardedVideo);

bool HasInternet() { return GetDevice().reachability() != Reachability::kNotReachable; }

void InilizationRewardedVideo::OnCreate() { instance = this; }

namespace {
void WithDialogs(void (StaticRef::*show)()) {
  if (StaticRef* refs = StaticRef::instnace.get())
    (refs->*show)();
  else
    LogWarning("rewarded video: no video dialogs in this scene");
}
// The manager hears when the video closes, and whether it paid.
void TellManager() {
  if (AdsManager* m = AdsManager::Instance.get()) m->RewardedVideoAsked();
}
}  // namespace

void InilizationRewardedVideo::CallingRewardedVideo() {
  // One old system with little memory cannot run the ads SDK at all.
  if (!AdsDefination::IsValidSDK()) {
    WithDialogs(&StaticRef::ShowNoVideo);
    return;
  }
  if (AdsDefination::IsDeviceValid()) {
    CheckAndPlay(true, 0);
    return;
  }
  // Little memory: only the manager's own video, when one is loaded.
  try {
    AdKit* kit = GetAdKit();
    if (kit && kit->IsRewardedVideoAvaialable()) {
      TellManager();
      kit->ShowRewardedVideo();
    } else {
      WithDialogs(&StaticRef::ShowNoVideo);
    }
  } catch (const std::exception& e) {
    LogWarning("rewarded video: {}", e.what());
  }
}

void InilizationRewardedVideo::CheckAndPlay(bool isAvailable, int) {
  if (!isAvailable) return;
  if (!HasInternet()) {
    WithDialogs(&StaticRef::ShowNoInternet);
    return;
  }
  if (AdKit* kit = GetAdKit()) {
    TellManager();
    kit->ShowRewardedVideoButtonClicked();
  } else {
    WithDialogs(&StaticRef::ShowNoVideo);
  }
}

}  // namespace lip
