// An offer of a rewarded video, on the node that offers it (a locked palette item, a coin dialog,
// the selection screens' coin offer, the skip-level offer).
//
// The video flow is not built yet: `WatchRewardedVideo` is a logged stand-in that grants the reward
// at once, so every offer can be reached and its reward tested.
#pragma once

#include "platform/core/component.h"

namespace lip {

class RewardedVideoAdCaller : public Component {
 public:
  Handle<Node> homeDialog;  // the coin dialog moved aside while its video plays
  bool HomeDialog = false;  // the offer belongs to a coin dialog
  bool SelectionCoin = false;  // with HomeDialog: the selection screens' coin offer
  bool skip = false;  // without HomeDialog: the skip-level offer

  static void Describe(TypeBuilder<RewardedVideoAdCaller>& t);

  void WatchRewardedVideo();
  void CancelRewardedVideo();
  // Grants the reward of this offer.
  void VideoWatches();
};

}  // namespace lip
