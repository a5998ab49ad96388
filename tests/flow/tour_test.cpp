// The program itself, headless, through the tour script of the game's scenes: the intro, the
// main selection with Match brought to the front, a category, a face, its first level, the first
// strokes of the play scene, and back home through the level's and the grid's home buttons.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/png.h"
#include "platform/temp_folder.h"
#include "platform/texture.h"

namespace lip {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TEST(TourTest, FromTheIntroThroughTheFirstGalaxyLevelAndBackHome) {
  testing::TempFolder dir;
  const std::string d = dir.path().string();
  const std::string cmd = "cd " + Quote(d) + " && " + Quote(LIP_PROGRAM) + " --headless --script " +
                          Quote(LIP_SOURCE_DIR "/tests/flow/scripts/tour.json") + " --data-dir " + Quote(d + "/data") +
                          " --cache-dir " + Quote(d + "/cache") + " >" + Quote(d + "/out.txt") + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream out(dir.path() / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_EQ(WEXITSTATUS(status), 0) << output;

  for (const char* shot : {"tour-0-loading.png", "tour-1-main-selection.png", "tour-2-match-in-front.png",
                           "tour-3-matching-selection.png", "tour-4-face-panel.png", "tour-5-play-start.png",
                           "tour-6-play.png", "tour-7-painting.png", "tour-8-back-in-selection.png",
                           "tour-9-home.png"}) {
    auto picture = ReadPngFile(dir.path() / shot);
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->width(), 720) << shot;
    EXPECT_EQ(picture->height(), 1280) << shot;
  }
  std::ifstream dumpFile(dir.path() / "tour-state.json");
  const nlohmann::json state = nlohmann::json::parse(dumpFile);
  EXPECT_EQ(state["scene"]["name"], "03 ScreenSelection");
  for (const char* event : {"MainSelection", "Selection_MatchThis", "Matching_Galaxy_Level 1", "Matching_Home"})
    EXPECT_NE(std::find(state["analytics"].begin(), state["analytics"].end(), event), state["analytics"].end()) << event;
  // The face chosen on the grid's face panel is the level's face.
  const auto& log = state["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "[info] level \"03 Level/galaxy/galaxy 1 (1)\" with face 2"), log.end());
}

}  // namespace
}  // namespace lip
