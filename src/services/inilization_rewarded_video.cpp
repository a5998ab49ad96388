#include "services/inilization_rewarded_video.h"

#include "platform/core/log.h"

namespace lip {

Handle<InilizationRewardedVideo> InilizationRewardedVideo::instance;
Handle<Node> InilizationRewardedVideo::callBackObject;
int InilizationRewardedVideo::requestCount = 0;

void InilizationRewardedVideo::Describe(TypeBuilder<InilizationRewardedVideo>& t) {
  t.Op("CallingRewardedVideo", &InilizationRewardedVideo::CallingRewardedVideo);
}
LIP_COMPONENT(InilizationRewardedVideo);

void InilizationRewardedVideo::OnCreate() { instance = this; }

void InilizationRewardedVideo::CallingRewardedVideo() {
  ++requestCount;
  LogInfo("rewarded video requested (no video source in this build)");
}

}  // namespace lip
