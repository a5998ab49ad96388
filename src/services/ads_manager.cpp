#include "services/ads_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lip {

Handle<AdsManager> AdsManager::Instance;
bool AdsManager::ShowAd = false;

void AdsManager::Describe(TypeBuilder<AdsManager>& t) { t.Op("ShowVideoAdOnTimer", &AdsManager::ShowVideoAdOnTimer); }
LIP_COMPONENT(AdsManager);

void AdsManager::OnCreate() { Instance = this; }

void AdsManager::ShowVideoAdOnTimer(std::string placement) {
  // The ad timer and the ad kit are not part of this build yet: the request is only noted.
  LogDebug("timed ad requested for \"{}\"", placement);
}

void AdsManager::RequestTimedAd() {
  if (AdsManager* ads = Instance.get()) ads->ShowVideoAdOnTimer(Engine::Current().activeSceneName());
}

}  // namespace lip
