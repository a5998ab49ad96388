// An offer of a rewarded video, on the node that offers it: a locked palette item, the
// level-complete coin dialog's video, the selection screens' coin offer, the skip-level offer.
// Pressing it starts the video through the scene's starter; when the ad kit reports the reward,
// this component grants the reward that belongs to the offer.
#pragma once

#include "platform/core/component.h"

namespace lip {

class RewardedVideoAdCaller : public Component {
 public:
  Handle<Node> homeDialog;     // the coin dialog moved aside while its video plays
  bool HomeDialog = false;     // the offer belongs to a coin dialog
  bool SelectionCoin = false;  // with HomeDialog: the selection screens' coin offer
  bool skip = false;           // without HomeDialog: the skip-level offer

  static void Describe(TypeBuilder<RewardedVideoAdCaller>& t);

  void WatchRewardedVideo();
  void CancelRewardedVideo();
  // Grants the reward of this offer.
  void VideoWatches();

  // Where the coin dialog stands aside while its video plays.
  static constexpr float kAsideX = 400;

 private:
  bool CheckLevels();
  bool MovesDialog() const { return HomeDialog && !SelectionCoin; }
  // The offer ends the level (the level-complete coins, the skip).
  bool EndsLevel() const { return MovesDialog() || (!HomeDialog && skip); }
  // An offer is live unless it ends a level that has ended already, or its coin dialog is paying
  // (its other choice was taken).
  bool Live() const;
  void MoveDialogTo(float x);
};

}  // namespace lip
