// The program itself, headless, through the tour script of the game's scenes: the intro, the
// main selection with Match brought to the front, a category, its first level and the play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/program_run.h"
#include "platform/png.h"
#include "platform/texture.h"

namespace lip {
namespace {

TEST(TourTest, FromTheIntroToTheFirstGalaxyLevel) {
  testing::TempFolder dir;
  const testing::ProgramRun run = testing::RunScript(dir, "flow/scripts/tour.json");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  for (const char* shot : {"tour-0-loading.png", "tour-1-main-selection.png", "tour-2-match-in-front.png",
                           "tour-3-matching-selection.png", "tour-4-play-start.png", "tour-5-play.png"}) {
    auto picture = ReadPngFile(dir.path() / shot);
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->width(), 720) << shot;
    EXPECT_EQ(picture->height(), 1280) << shot;
  }
  const nlohmann::json state = testing::ReadDump(dir.path() / "tour-state.json");
  EXPECT_EQ(state["scene"]["name"], "05 MatchingPlay");
  for (const char* event : {"MainSelection", "Selection_MatchThis", "Matching_Galaxy_Level 1"})
    EXPECT_NE(std::find(state["analytics"].begin(), state["analytics"].end(), event), state["analytics"].end()) << event;
}

}  // namespace
}  // namespace lip
