// The scene's rewarded-video starter: it holds the offering node of the latest request and picks
// the video source for the device.
#pragma once

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class InilizationRewardedVideo : public Component {
 public:
  static inline Handle<InilizationRewardedVideo>& instance = g_gameState.inilizationRewardedVideo.instance;
  // The offering node of the latest request; kept after the reward, replaced by the next request.
  static inline Handle<Node>& callBackObject = g_gameState.inilizationRewardedVideo.callBackObject;
  static void Describe(TypeBuilder<InilizationRewardedVideo>& t);

  void CallingRewardedVideo();

 protected:
  void OnCreate() override;

 private:
  // Called only with a video available; `ping` is not read.
  void CheckAndPlay(bool isAvailable, int ping);
};

// Whether the device has an internet connection.
bool HasInternet();

}  // namespace lip
