// The match score's rule, case by case: the colours chosen against each layer's answer, and how
// much of each layer carries the player's paint when it completes.
#include "tools/match_score.h"

#include <gtest/gtest.h>

#include <vector>

namespace lip {
namespace {

struct ScoreCase {
  const char* what;
  std::vector<LayerLook> layers;
  int stars;
};

// A pattern step: nothing to choose.
constexpr LayerLook Pattern(float coverage) { return {true, coverage, false}; }
constexpr LayerLook WrongPattern(float coverage) { return {false, coverage, false}; }

TEST(MatchScore, StarsFollowTheColoursAndTheCoverageOfEveryLayer) {
  const ScoreCase cases[] = {
      {"one layer, right and evenly painted", {{true, 0.95f}}, 3},
      {"one layer, right, exactly at the full mark", {{true, kFullCoverage}}, 3},
      {"one layer, right, painted as the hand shows (the least measured)", {{true, 0.83f}}, 3},
      {"one layer, right but only just completed", {{true, 0.80f}}, 2},
      {"one layer, the wrong colour however well painted", {{false, 1.0f}}, 1},
      {"all right, all covered", {{true, 0.92f}, {true, 0.97f}, {true, 0.9f}}, 3},
      {"all right, one layer thin", {{true, 0.92f}, {true, 0.81f}, {true, 0.95f}}, 2},
      {"one wrong of three", {{true, 0.95f}, {false, 0.95f}, {true, 0.95f}}, 2},
      {"half right", {{true, 0.95f}, {false, 0.95f}}, 2},
      {"two wrong of three", {{false, 0.95f}, {false, 0.95f}, {true, 0.95f}}, 1},
      {"nothing right", {{false, 0.8f}, {false, 0.8f}}, 1},
      {"no layers at all", {}, 1},
      // Pattern steps count for their coverage only, never as a right colour.
      {"the right colour, then a pattern", {{true, 0.87f}, Pattern(0.87f)}, 3},
      {"the wrong colour, then a pattern", {{false, 0.95f}, Pattern(0.95f)}, 1},
      {"the wrong colour between two patterns", {Pattern(0.95f), {false, 0.95f}, Pattern(0.95f)}, 1},
      {"right colour, a thin pattern", {{true, 0.95f}, Pattern(0.81f)}, 2},
      {"one of two colours right, with a pattern", {{true, 0.95f}, Pattern(0.95f), {false, 0.95f}}, 2},
      {"a pattern is never wrong, whatever it says", {{true, 0.95f}, WrongPattern(0.95f)}, 3},
      {"patterns only, covered", {Pattern(0.9f), Pattern(0.85f)}, 3},
      {"patterns only, one thin", {Pattern(0.9f), Pattern(0.8f)}, 2},
  };
  for (const ScoreCase& c : cases) EXPECT_EQ(MatchStars(c.layers), c.stars) << c.what;
}

}  // namespace
}  // namespace lip
