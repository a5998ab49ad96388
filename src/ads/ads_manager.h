// The timer of full-screen ads and the requests for a timed ad. Many places ask for a timed ad;
// one is shown only when the timer has run out since the last one, the review mode is off and
// the ad kit has one ready. The manager also runs the kit's banners and listens to its events:
// the rewards of rewarded videos, the no-video answer, and the app-open ad.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/device/application_events.h"
#include "platform/services/ad_kit.h"
#include "state/game_state.h"

namespace lip {

// The common ad-kit calls of the timed ads and the rewarded videos.
class AdmobBase : public Component {
 public:
  // The review mode: the remote boolean of the kit's review-mode key, when the key is there.
  static bool getRemoteSettings();
  static bool IsValidSDK();
};

class AdsManager : public AdmobBase, public ApplicationEvents {
 public:
  bool AdmobFirst = false;
  Handle<Node> LoadingPanel;
  int AdsTimerThreshold = 30;
  int timer = 0;

  static inline Handle<AdsManager>& Instance = g_gameState.adsManager.Instance;
  // The timed-ad flag: set when the ad timer has run out, cleared when it restarts.
  static inline bool& ShowAd = g_gameState.adsManager.ShowAd;
  static constexpr int kDefaultThreshold = 30;
  // The class-wide fields as a fresh process has them (tests run many games in one process).
  static void ResetForTests();

  static void Describe(TypeBuilder<AdsManager>& t);

  void StartTimer();
  // A timed full-screen ad for the given placement (the active scene's name).
  void ShowVideoAdOnTimer(std::string placement);
  void ShowInterstitial(std::string placement);
  void ShowAdmobInterstitial(std::string placement);
  void ShowMediationInterstitial(std::string placement);
  void ShowRewardedVideo(std::string placement);
  void ShowAdmobRewardedVideo(std::string placement);

  void ShowBannerAll();
  void ShowBannerAll(AdPosition adpos);
  void HideBannerAll();
  void ShowBannerTop();
  void HideBannerTop();
  void ShowBigBannnerAll();
  void HideBigBannnerAll();

  // The common request: the live instance, if any, with the active scene's name.
  static void RequestTimedAd();
  // The threshold the timer runs with now (the remote value once it was read).
  static int CurrentThreshold();

  void OnApplicationPause(bool paused) override;

  // The scene's video starter has asked the kit for a rewarded video (for the offer in
  // InilizationRewardedVideo::callBackObject): when it closes without its reward, the offer comes
  // back as the dialogs' close button brings it back.
  void RewardedVideoAsked() { rewardedAsked_ = true; }

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;

 private:
  Routine TimerStep();
  Routine TimedAd();
  void RewardGiven();
  void AddKitListeners();

  RoutineId timerStep_ = 0;
  // The kit the listeners were added to, and their ids, so a destroyed manager leaves none behind.
  AdKit* listenedKit_ = nullptr;
  std::vector<std::pair<AdEvent*, int>> listeners_;
  // A reward event raised twice for one video pays once.
  bool rewardPaidThisShow_ = false;
  bool rewardedAsked_ = false;
  void AdClosed();
};

}  // namespace lip
