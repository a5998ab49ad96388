#include "services/ads_defination.h"

#include "platform/scene/content.h"
#include "platform/device/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

namespace lip {

Handle<AdsDefination> AdsDefination::instance;
float AdsDefination::deviceMemory = 0;
std::string AdsDefination::more_games;
std::string AdsDefination::rates_us;
std::string AdsDefination::privacy_policy;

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
  const GameSettings& links = GetSettings().game();
  more_games = moreGames.empty() ? links.moreGames : moreGames;
  rates_us = links.storePage;
  privacy_policy = privacypolicy.empty() ? links.privacyPolicy : privacypolicy;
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

void AdsDefination::ResetForTests() {
  instance = nullptr;
  deviceMemory = 0;
  more_games.clear();
  rates_us.clear();
  privacy_policy.clear();
}

}  // namespace lip
