#include "ads/ads_manager.h"

#include "ads/ads_defination.h"
#include "ads/inilization_rewarded_video.h"
#include "ads/local_ad_kit.h"
#include "ads/rewarded_video_ad_caller.h"
#include "ads/static_ref.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/remote_values.h"
#include "state/app_controller.h"

namespace lip {

void AdsManager::ResetForTests() { g_gameState.adsManager = {}; }

// ---- Review mode ----

bool AdmobBase::getRemoteSettings() {
  AdKit* kit = GetAdKit();
  if (!kit || !GetRemoteSettings().HasKey(kit->reviewModeKey)) return kit && kit->reviewMode;
  if (!kit->reviewModeKey.empty()) kit->reviewMode = GetRemoteSettings().GetBool(kit->reviewModeKey, false);
  return kit->reviewMode;
}

bool AdmobBase::IsValidSDK() { return AdsDefination::IsValidSDK(); }

// ---- The manager ----

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
  t.Field("AdmobFirst", &AdsManager::AdmobFirst)
      .Field("LoadingPanel", &AdsManager::LoadingPanel)
      .Field("AdsTimerThreshold", &AdsManager::AdsTimerThreshold);
  t.Op("StartTimer", &AdsManager::StartTimer)
      .Op("ShowVideoAdOnTimer", &AdsManager::ShowVideoAdOnTimer)
      .Op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .Op("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial)
      .Op("ShowMediationInterstitial", &AdsManager::ShowMediationInterstitial)
      .Op("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
      .Op("ShowAdmobRewardedVideo", &AdsManager::ShowAdmobRewardedVideo)
      .Op("ShowBannerAll", static_cast<void (AdsManager::*)()>(&AdsManager::ShowBannerAll))
      .Op("HideBannerAll", &AdsManager::HideBannerAll)
      .Op("ShowBannerTop", &AdsManager::ShowBannerTop)
      .Op("HideBannerTop", &AdsManager::HideBannerTop)
      .Op("ShowBigBannnerAll", &AdsManager::ShowBigBannnerAll)
      .Op("HideBigBannnerAll", &AdsManager::HideBigBannnerAll);
}
LIP_COMPONENT(AdsManager);

void AdsManager::OnCreate() { Instance = this; }

void AdsManager::OnFirstRun() {
  StartTimer();
  AddKitListeners();
}

void AdsManager::OnDestroy() {
  if (listenedKit_ && listenedKit_ == GetAdKit())
    for (auto [event, id] : listeners_) event->Remove(id);
  listeners_.clear();
  if (AdKit* kit = GetAdKit(); kit && kit == listenedKit_) kit->afterMediationInterstitial = nullptr;
}

void AdsManager::AddKitListeners() {
  AdKit* kit = GetAdKit();
  if (!kit) {
    LogInfo("ads: no ad kit on this device; timed ads and videos stay off");
    return;
  }
  listenedKit_ = kit;
  Handle<AdsManager> self = this;
  auto add = [&](AdEvent& event, std::function<void()> fn) {
    listeners_.emplace_back(&event, event.Add(std::move(fn)));
  };
  add(kit->NoVideoAvailble, [self] {
    // No card comes; the no-video dialog's close button brings the offer back.
    if (AdsManager* m = self.get()) m->rewardedAsked_ = false;
    if (StaticRef* refs = StaticRef::instnace.get())
      if (Node* d = refs->NoVideo.get()) d->SetActive(true);
  });
  add(kit->OnRewardedVideoCompleted, [self] {
    if (AdsManager* m = self.get()) m->RewardGiven();
  });
  add(kit->OnRewardedInterstitialCompleted, [self] {
    if (AdsManager* m = self.get()) m->RewardGiven();
  });
  add(kit->OnAdShow, [self] {
    if (AdsManager* m = self.get()) m->rewardPaidThisShow_ = false;
  });
  add(kit->OnAdClose, [self] {
    if (AdsManager* m = self.get()) m->AdClosed();
  });
  add(kit->OnAppOpenShow, [self] {
    if (AdsManager* m = self.get()) {
      m->HideBannerAll();
      m->HideBigBannnerAll();
    }
  });
  add(kit->OnAppOpenHide, [self] {
    if (AdsManager* m = self.get()) m->ShowBannerAll();
  });
  kit->afterMediationInterstitial = [self] {
    if (AdsManager* m = self.get()) m->StartTimer();
  };
}

// A rewarded video closed before its reward (skipped) is a cancelled offer: the coin dialog that
// stood aside for it comes back and the offer can be taken again.
void AdsManager::AdClosed() {
  if (!rewardedAsked_) return;
  rewardedAsked_ = false;
  if (rewardPaidThisShow_) return;
  LogInfo("ads: the rewarded video closed before its reward; the offer is back");
  if (StaticRef* refs = StaticRef::instnace.get()) {
    refs->ClosedGameObj();
    return;
  }
  if (Node* offer = InilizationRewardedVideo::callBackObject.get())
    if (RewardedVideoAdCaller* caller = offer->GetComponent<RewardedVideoAdCaller>())
      caller->CancelRewardedVideo();
}

void AdsManager::RewardGiven() {
  Node* offer = InilizationRewardedVideo::callBackObject.get();
  if (!offer) return;
  if (rewardPaidThisShow_) {
    LogWarning("ads: a second reward event for one video; paid once");
    return;
  }
  rewardPaidThisShow_ = true;
  LogInfo("rewarded given");
  try {
    if (RewardedVideoAdCaller* caller = offer->GetComponent<RewardedVideoAdCaller>()) caller->VideoWatches();
  } catch (const std::exception& e) {
    LogWarning("ads: reward failed: {}", e.what());
  }
}

// ---- The ad timer ----

void AdsManager::StartTimer() {
  AdsTimerThreshold = GetRemoteSettings().GetInt("AdsTimerThreshold", kDefaultThreshold);
  timer = 0;
  ShowAd = false;
  if (timerStep_) StopRoutine(timerStep_);
  timerStep_ = StartRoutine(TimerStep());
}

Routine AdsManager::TimerStep() {
  co_await WaitSeconds(1);
  ++timer;
  LogDebug("Ads Timer: {}", timer);
  if (timer < AdsTimerThreshold) {
    timerStep_ = StartRoutine(TimerStep());
  } else {
    ShowAd = true;
    timer = 0;
    timerStep_ = 0;
  }
}

int AdsManager::CurrentThreshold() {
  if (AdsManager* m = Instance.get()) return m->AdsTimerThreshold;
  return GetRemoteSettings().GetInt("AdsTimerThreshold", kDefaultThreshold);
}

// ---- Timed ads ----

void AdsManager::ShowVideoAdOnTimer(std::string placement) {
  AdKit* kit = GetAdKit();
  if (kit) kit->placement = placement;
  if (getRemoteSettings() || (kit && kit->reviewMode) || !ShowAd) return;
  StartRoutine(TimedAd());
}

Routine AdsManager::TimedAd() {
  co_await WaitSeconds(1);
  AdKit* kit = GetAdKit();
  if (!kit || !(kit->IsInterstitialAvailable() || kit->HasInterstitialAvailable())) co_return;
  if (Node* panel = LoadingPanel.get()) panel->SetActive(true);
  AppController::IsDialog = true;
  co_await WaitSeconds(1);
  kit = GetAdKit();
  if (ShowAd && kit) kit->ShowMediationInterstitial(kit->placement);
  co_await WaitSeconds(3);
  if (Node* panel = LoadingPanel.get()) panel->SetActive(false);
}

void AdsManager::RequestTimedAd() {
  if (AdsManager* ads = Instance.get()) ads->ShowVideoAdOnTimer(Engine::Current().activeSceneName());
}

// ---- Explicit interstitials and videos (no callers in the game) ----

void AdsManager::ShowInterstitial(std::string placement) {
  AdKit* kit = GetAdKit();
  if (kit) kit->placement = placement;
  if (getRemoteSettings() || (kit && kit->reviewMode)) return;
  if (AdmobFirst)
    ShowAdmobInterstitial(placement);
  else
    ShowMediationInterstitial(placement);
}

void AdsManager::ShowAdmobInterstitial(std::string placement) {
  AdKit* kit = GetAdKit();
  if (!kit) return;
  kit->placement = placement;
  if (getRemoteSettings() || kit->reviewMode) return;
  if (kit->HasInterstitialAvailable())
    kit->ShowInterstitial();
  else
    kit->ShowMediationInterstitial(placement);
}

void AdsManager::ShowMediationInterstitial(std::string placement) {
  AdKit* kit = GetAdKit();
  if (getRemoteSettings() || !kit || kit->reviewMode) return;
  kit->ShowMediationInterstitial(placement);
}

void AdsManager::ShowRewardedVideo(std::string placement) {
  if (AdKit* kit = GetAdKit()) {
    kit->placement = placement;
    kit->ShowRewardedVideoButtonClicked();
  }
}

void AdsManager::ShowAdmobRewardedVideo(std::string placement) {
  if (AdKit* kit = GetAdKit()) {
    kit->placement = placement;
    kit->ShowRewardedInterstitialVideo();
  }
}

// ---- Banners ----

void AdsManager::ShowBannerAll(AdPosition adpos) {
  if (AdKit* kit = GetAdKit())
    for (MyBanner& b : kit->banners) b.Show(adpos);
}

void AdsManager::ShowBannerAll() {
  if (AdKit* kit = GetAdKit())
    for (MyBanner& b : kit->banners) b.Show();
}

void AdsManager::HideBannerAll() {
  if (AdKit* kit = GetAdKit())
    for (MyBanner& b : kit->banners) b.Hide();
}

void AdsManager::ShowBannerTop() {
  if (AdKit* kit = GetAdKit())
    for (MyBanner& b : kit->banners)
      if (b.BannerPosition == AdPosition::Top) {
        b.Show();
        return;
      }
}

void AdsManager::HideBannerTop() {
  if (AdKit* kit = GetAdKit())
    for (MyBanner& b : kit->banners)
      if (b.BannerPosition == AdPosition::Top) {
        b.Hide();
        return;
      }
}

void AdsManager::ShowBigBannnerAll() {
  if (AdKit* kit = GetAdKit(); kit && kit->useBigBanner) kit->ShowBigBanner();
}

void AdsManager::HideBigBannnerAll() {
  if (AdKit* kit = GetAdKit(); kit && kit->useBigBanner) kit->HideBigBanner();
}

// Coming back to the game is when the kit may show its app-open ad.
void AdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (LocalAdKit* kit = LocalAdKit::Get()) kit->ShowAppOpen();
}

}  // namespace lip
