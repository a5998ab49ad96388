// A scene with what every rewarded offer and timed ad needs: the service node (ad definition and
// manager, kept alive as "0 Loading" keeps it), the game's local ad kit with its house card, the
// scene's video dialogs and video starter, and a finger.
#pragma once

#include <memory>
#include <string>

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "ads/inilization_rewarded_video.h"
#include "ads/local_ad_kit.h"
#include "ads/rewarded_video_ad_caller.h"
#include "ads/static_ref.h"
#include "flow/flow_fixture.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/scene/content.h"
#include "platform/services/remote_values.h"
#include "platform/ui/input.h"

namespace lip::test {

class ServicesTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GetDevice() = Device();
    GetDevice().SetSystemMemoryMb(4096);
    GetDevice().SetOperatingSystem("Linux 6.1");
    InilizationRewardedVideo::callBackObject = nullptr;
    SetAdKit(std::make_unique<LocalAdKit>());
    StartServices();
    BuildDialogs();
    Frames(1);
  }

  void StartServices() {
    services = engine.CreateNode("AdsDefination");
    services->AddComponent<AdsDefination>();
    manager = services->AddComponent<AdsManager>();
    loadingPanel = services->AddChild("AdLoading");
    loadingPanel->SetActive(false);
    manager->LoadingPanel = loadingPanel;
  }

  // A fresh kit (its loading starts now) and a service node that listens to it, as at start-up.
  void RestartServices() {
    engine.Destroy(services);
    Frames(1);
    SetAdKit(std::make_unique<LocalAdKit>());
    StartServices();
    Frames(1);
  }

  void BuildDialogs() {
    Node* dialogs = engine.CreateNode("Dialogs");
    refs = dialogs->AddComponent<StaticRef>();
    dialogs->AddComponent<InilizationRewardedVideo>();
    for (auto [name, field] : {std::pair{"NoVideo", &StaticRef::NoVideo},
                               {"NoInternet", &StaticRef::NoInternet},
                               {"VideoConformiation", &StaticRef::VideoConformiation}}) {
      Node* d = dialogs->AddChild(name);
      d->SetActive(false);
      refs->*field = d;
    }
  }

  // An offering node with its lock icon as child 0.
  RewardedVideoAdCaller* Offer(const std::string& name) {
    Node* n = engine.CreateNode(name);
    n->AddChild("Lock");
    return n->AddComponent<RewardedVideoAdCaller>();
  }

  AdKit& kit() { return *GetAdKit(); }
  AdCard* card() { return LocalAdKit::Get()->card(); }
  bool DialogShown(const Handle<Node>& d) { return d.get() && d->activeSelf(); }

  Node* services = nullptr;
  AdsManager* manager = nullptr;
  Node* loadingPanel = nullptr;
  StaticRef* refs = nullptr;
};

}  // namespace lip::test
