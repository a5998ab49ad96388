// The match score of the matching mode: one to three stars on the photo card for how close the
// painted look came to the target, shown while the "Match score" setting is on.
//
// Per layer two things count: whether the colour chosen for it is the layer's answer (a pattern
// layer offers no choice and is always right), and its coverage, the share of the layer's texels
// that carry the player's paint when it completes (the completion bar counts fully painted texels
// and stops the layer at 0.8, so a layer swept over evenly shows more paint than that, and a
// layer scrubbed in one place less).
//   3 stars: every colour right and every layer at least 90 % covered.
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
};

inline constexpr float kFullCoverage = 0.9f;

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
