// The match score of the matching mode: one to three stars on the photo card for how close the
// painted look came to the target, shown while the "Match score" setting is on.
//
// Only the steps that offered a choice of colours count for the colours: a pattern step has nothing
// to choose, so it is neither right nor wrong. A colour step is right when its answer was picked, or
// when nothing was picked (the layer then paints its own picture, which is the target's).
//
// Every layer counts for its coverage, the share of the layer's texels that carry the player's
// paint when it completes. The completion bar counts fully painted texels and stops the layer at
// 0.8, so coverage is never below that; sweeping the lips row by row as the pointing hand shows
// leaves 0.83 to 0.93 of them painted (level 1 of each category), rows laid close over each other
// about 0.89, wide sweeps 0.95.
//   3 stars: every colour right and every layer at least kFullCoverage covered.
//   2 stars: at least half the colours right.
//   1 star:  any other finished look.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace lip {

class ColorAppear;

struct LayerLook {
  bool rightColour = true;
  float coverage = 0;  // 0..1
  bool choice = true;  // the step offered colours to choose from
};

// Just under the least a player who paints as the hand shows leaves.
inline constexpr float kFullCoverage = 0.82f;

int MatchStars(std::span<const LayerLook> layers);

// On the photo frame: when it opens, reads each layer's painter and pick and lights the stars.
class MatchScore : public Component {
 public:
  std::vector<Handle<ColorAppear>> painters;  // one per layer, in order
  std::vector<Handle<Node>> swatches;         // each layer's swatch row (none for a pattern layer)
  std::vector<std::string> answers;           // each layer's answer swatch ("" for a pattern layer)
  Handle<Node> stars;                         // three star pictures, lit from the left
  std::shared_ptr<Sprite> lit, unlit;

  static void Describe(TypeBuilder<MatchScore>& t);

  // The layers as painted so far: the picked swatch of each row is the one that wears its ring.
  std::vector<LayerLook> Looks() const;

 protected:
  void OnActivate() override;
};

}  // namespace lip
