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

TEST(MatchScore, StarsFollowTheColoursAndTheCoverageOfEveryLayer) {
  const ScoreCase cases[] = {
      {"one layer, right and evenly painted", {{true, 0.95f}}, 3},
      {"one layer, right, exactly at the full mark", {{true, kFullCoverage}}, 3},
      {"one layer, right but scrubbed in one place", {{true, 0.85f}}, 2},
      {"one layer, the wrong colour however well painted", {{false, 1.0f}}, 1},
      {"all right, all covered", {{true, 0.92f}, {true, 0.97f}, {true, 0.9f}}, 3},
      {"all right, one layer thin", {{true, 0.92f}, {true, 0.82f}, {true, 0.95f}}, 2},
      {"one wrong of three", {{true, 0.95f}, {false, 0.95f}, {true, 0.95f}}, 2},
      {"half right", {{true, 0.95f}, {false, 0.95f}}, 2},
      {"two wrong of three", {{false, 0.95f}, {false, 0.95f}, {true, 0.95f}}, 1},
      {"nothing right", {{false, 0.8f}, {false, 0.8f}}, 1},
      {"no layers at all", {}, 1},
  };
  for (const ScoreCase& c : cases) EXPECT_EQ(MatchStars(c.layers), c.stars) << c.what;
}

}  // namespace
}  // namespace lip
