// The scene's rewarded-video starter: it holds the offering node of the latest request and picks
// the video source. The video flow itself is not part of this build yet: a request is logged and
// counted, and no reward follows.
#pragma once

#include "platform/core/component.h"

namespace lip {

class InilizationRewardedVideo : public Component {
 public:
  static Handle<InilizationRewardedVideo> instance;
  static Handle<Node> callBackObject;  // the offering node of the latest request
  static int requestCount;
  static void Describe(TypeBuilder<InilizationRewardedVideo>& t);

  void CallingRewardedVideo();

 protected:
  void OnCreate() override;
};

}  // namespace lip
