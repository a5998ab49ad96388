// The first level's painting hint: a pointing hand taps the resting brush, carries a see-through
// brush to the lips and paints them row by row, again and again, until the player picks the real
// brush up. The hand only shows while the brush waits at rest and no dialog is open. Picking the
// brush up stores the hint key, so the hand never shows again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class BrushHint : public Component {
 public:
  Handle<Node> brush;         // the brush the painters share
  Handle<Node> hand;          // the pointing hand: its fingertip is the node's origin
  Handle<Node> ghost;         // the see-through brush the hand carries: its tip is the node's origin
  Vec3 rest{-1.5f, 1.2f, 0};  // where the brush waits, and the hand taps
  Vec3 lips{0, -1.6f, 0};     // the centre of the painted lips
  float sweep = 1.6f;         // half the width of the lips the brush paints
  float reach = 0.7f;         // half their height
  float lift = 1.2f;          // the held brush rides this far above the finger
  float period = 6.0f;        // seconds of one showing

  static void Describe(TypeBuilder<BrushHint>& t);

  // Where the fingertip is and whether the ghost brush rides on it, `t` seconds into a showing.
  struct Pose {
    Vec3 finger;
    bool carrying = false;
    float press = 1;  // the hand's scale: below 1 while it presses
  };
  Pose PoseAt(float t) const;
  // The corners of the finger's path over the lips while it paints.
  std::vector<Vec3> Strokes() const;

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  void Finish();
  float clock_ = 0;
};

}  // namespace lip
