#include "ads/ads_defination.h"

#include "ads/local_ad_kit.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/scene/content.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr std::string_view kWeakSystem = "Android OS 8.1.0";
}  // namespace

void AdsDefination::Describe(TypeBuilder<AdsDefination>& t) {
  t.Field("admobRewarded", &AdsDefination::admobRewarded);
  t.Field("moreGames", &AdsDefination::moreGames);
  t.Field("privacypolicy", &AdsDefination::privacypolicy);
}
LIP_COMPONENT(AdsDefination);

void AdsDefination::OnCreate() {
  instance = this;
  deviceMemory = static_cast<float>(GetDevice().systemMemoryMb());
  LogInfo("device memory {} MB", deviceMemory);
  // The service node is a root of "0 Loading"; a copy placed under another node cannot outlive
  // its scene and simply stays with it.
  if (!node()->parent()) Engine::Current().KeepAlive(node());
  GetDevice().SetScreenNeverSleeps(true);
  const GameSettings& links = GetSettings().game();
  more_games = moreGames.empty() ? links.moreGames : moreGames;
  rates_us = links.storePage;
  privacy_policy = privacypolicy.empty() ? links.privacyPolicy : privacypolicy;
  // The player's analytics choice from the privacy panel holds from the first event on.
  GetAnalytics().SetOptedOut(GetPrefs().GetInt(keys::kAnalyticsOptOut) == 1);
}

// Single touch, and no sound while a full-screen ad is up.
void AdsDefination::OnFirstRun() {
  Input::Get().multiTouchEnabled = false;
  AdKit* kit = GetAdKit();
  if (!kit) return;
  listenedKit_ = kit;
  showListener_ = kit->OnAdShow.Add([] { AudioListener::SetVolume(0); });
  closeListener_ = kit->OnAdClose.Add([] { AudioListener::SetVolume(AppController::isSound ? 1 : 0); });
}

void AdsDefination::OnDestroy() {
  if (!listenedKit_ || listenedKit_ != GetAdKit()) return;
  listenedKit_->OnAdShow.Remove(showListener_);
  listenedKit_->OnAdClose.Remove(closeListener_);
}

// ---- The ads SDK ----

void AdmobCalling::Describe(TypeBuilder<AdmobCalling>&) {}
LIP_COMPONENT(AdmobCalling);

void AdmobCalling::OnCreate() { Instance = this; }

// The kit is this process's; a test or another front end may have set one already.
void AdmobCalling::OnFirstRun() {
  if (!AdsDefination::IsValidSDK()) {
    LogInfo("ads SDK not started on this device");
    return;
  }
  try {
    if (!GetAdKit()) SetAdKit(std::make_unique<LocalAdKit>());
    LogInfo("ads SDK initialised (local ad kit)");
  } catch (const std::exception& e) {
    LogWarning("ads SDK: {}", e.what());
  }
}

// Nothing in the game may leave time paused for good.
void AdsDefination::OnFrame() { Engine::Current().SetTimeScale(1); }

bool AdsDefination::IsValidSDK() {
  const std::string& system = GetDevice().operatingSystem();
  if (system.size() < kWeakSystem.size()) return true;
  return !(std::string_view(system).substr(0, kWeakSystem.size()) == kWeakSystem &&
           GetDevice().systemMemoryMb() < kMemoryThresholdMb);
}

bool AdsDefination::IsDeviceValid() { return deviceMemory >= kMemoryThresholdMb; }

void AdsDefination::ResetForTests() { g_gameState.adsDefination = {}; }

}  // namespace lip
