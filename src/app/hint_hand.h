// The pointing hands the game shows a newcomer, as a player sees them: where a shown hand's
// fingertip is on the screen and how big the hand is drawn (it shrinks a little while it presses).
// Scripts tap and drag where a hand points, and state dumps list the hands, so a run can follow
// the game's own hints without knowing the scene's node names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace lip {

struct HintHand {
  std::string path;  // the node that draws the hand
  Vec2 fingertip;    // screen pixels, origin bottom-left
  float size = 0;    // the hand's drawn width in screen pixels
};

// Every hand drawn now, in the order of the node tree.
std::vector<HintHand> ShownHintHands(const Engine& engine);
// The hand a player looks at: the last one drawn (the top one).
std::optional<HintHand> ShownHintHand(const Engine& engine);

}  // namespace lip
