#include "ads/static_ref.h"

#include "ads/inilization_rewarded_video.h"
#include "platform/anim/tween.h"
#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "state/app_controller.h"

namespace lip {

void StaticRef::Describe(TypeBuilder<StaticRef>& t) {
  t.Field("SceneSkip", &StaticRef::SceneSkip);
  t.Field("ItemUnlockPanel", &StaticRef::ItemUnlockPanel);
  t.Field("NoVideo", &StaticRef::NoVideo);
  t.Field("NoInternet", &StaticRef::NoInternet);
  t.Field("VideoConformiation", &StaticRef::VideoConformiation);
  t.Field("RateusPanel", &StaticRef::RateusPanel);
  t.Op("ShowConformationVideo", &StaticRef::ShowConformationVideo);
  t.Op("ShowConformationVideo1", &StaticRef::ShowConformationVideo1);
  t.Op("ShowConformationVideo2", &StaticRef::ShowConformationVideo2);
  t.Op("ShowNoVideo", &StaticRef::ShowNoVideo);
  t.Op("ShowNoInternet", &StaticRef::ShowNoInternet);
  t.Op("WatchVideoSure", &StaticRef::WatchVideoSure);
  t.Op("ClosedGameObj", &StaticRef::ClosedGameObj);
}
LIP_COMPONENT(StaticRef);

void StaticRef::OnCreate() { instnace = this; }

void StaticRef::ShowDialog(const Handle<Node>& dialog, const char* what) {
  LogDebug("video dialog: {}", what);
  Node* d = dialog.get();
  if (!d) {
    LogWarning("video dialog {}: not set in this scene", what);
    return;
  }
  d->SetActive(true);
  AppController::soundCheck(d);
}

void StaticRef::ShowConformationVideo() { ShowDialog(VideoConformiation, "VideoConformiation"); }
void StaticRef::ShowConformationVideo1() { ShowDialog(ItemUnlockPanel, "ItemUnlockPanel"); }
void StaticRef::ShowConformationVideo2() { ShowDialog(SceneSkip, "SceneSkip"); }

void StaticRef::ShowNoVideo() {
  SetShown(VideoConformiation, false);
  SetShown(NoVideo, true);
}

void StaticRef::ShowNoInternet() {
  SetShown(VideoConformiation, false);
  SetShown(NoInternet, true);
}

void StaticRef::WatchVideoSure() {
  Engine::Current().SetTimeScale(1);
  if (InilizationRewardedVideo* starter = InilizationRewardedVideo::instance.get())
    starter->CallingRewardedVideo();
  else
    LogWarning("rewarded video: no video starter in this scene");
}

void StaticRef::ClosedGameObj() {
  Engine::Current().SetTimeScale(1);
  SetShown(NoVideo, false);
  SetShown(NoInternet, false);
  SetShown(VideoConformiation, false);
  // The offering node may be gone or carry no offer; closing the dialog goes on regardless.
  Node* offer = InilizationRewardedVideo::callBackObject.get();
  if (!offer) return;
  if (Component* caller = offer->GetComponent("RewardedVideoAdCaller"))
    CallOperation(*caller, "CancelRewardedVideo");
  Tweens::Get().Scale(offer, {1, 1, 1}, 1.0f);
}

}  // namespace lip
