// The brush's sound follows the stroke: silent while the brush rests or the finger holds still, a
// soft body of bristles that grows with the speed, and a brighter air over it when the brush moves
// fast. Both are loops that start when the brush starts moving and stop once it has been still.
// Where no brush rides under the finger (the clay wiped off by hand), the finger's own stroke
// counts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class StrokeSound : public Component {
 public:
  Handle<Node> body;     // a looping source: the bristles' soft body
  Handle<Node> air;      // a looping source: the bright air of a quick stroke
  float still = 0.4f;    // world units a second below which the brush counts as resting
  float fullSpeed = 12;  // world units a second (about 1200 reference pixels) for the full sound
  float bodyVolume = 0.7f;
  float airVolume = 0.6f;
  bool finger = false;  // the stroke is the finger's, not the node's

  static constexpr float kRise = 0.04f;       // seconds the sound takes to follow a faster stroke
  static constexpr float kFall = 0.08f;       // and a slower one
  static constexpr float kStopAfter = 0.15f;  // seconds near silence before the loops stop

  static void Describe(TypeBuilder<StrokeSound>& t);

  // How much the stroke sounds now, 0..1.
  float level() const { return level_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void Stop();

  Vec3 last_{};
  bool hasLast_ = false;
  float level_ = 0;
  float quiet_ = 0;  // seconds the level has been near zero
};

}  // namespace lip
