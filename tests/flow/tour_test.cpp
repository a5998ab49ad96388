// The program itself, headless, through the tour script of the game's scenes: the intro, the
// main selection with Match brought to the front, a category, a face, its first level, the first
// strokes of the play scene, and back home through the level's and the grid's home buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/program_run.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"

namespace lip {
namespace {

TEST(TourTest, FromTheIntroThroughTheFirstGalaxyLevelAndBackHome) {
  testing::TempFolder dir;
  const testing::ProgramRun run = testing::RunScript(dir, "flow/scripts/tour.json");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  for (const char* shot :
       {"tour-0-loading.png", "tour-1-main-selection.png", "tour-2-match-in-front.png",
        "tour-3-matching-selection.png", "tour-4-face-panel.png", "tour-5-play-start.png", "tour-6-play.png",
        "tour-7-painting.png", "tour-8-back-in-selection.png", "tour-9-home.png"}) {
    auto picture = ReadPngFile(dir.path() / shot);
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->width(), 720) << shot;
    EXPECT_EQ(picture->height(), 1280) << shot;
  }
  const nlohmann::json state = testing::ReadDump(dir.path() / "tour-state.json");
  EXPECT_EQ(state["scene"]["name"], "03 ScreenSelection");
  for (const char* event :
       {"MainSelection", "Selection_MatchThis", "Matching_Galaxy_Level 1", "Matching_Home"})
    EXPECT_NE(std::find(state["analytics"].begin(), state["analytics"].end(), event),
              state["analytics"].end())
        << event;
  // The face chosen on the grid's face panel is the level's face.
  const auto& log = state["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "[info] level \"03 Level/galaxy/galaxy 1 (1)\" with face 2"),
            log.end());
}

}  // namespace
}  // namespace lip
