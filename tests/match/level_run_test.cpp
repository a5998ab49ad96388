// The program itself, headless, through the first level of a category: from the level grid, the
// colour picked and painted until the step completes, the result, the photo frame with the painted
// lips on the portrait, no-thanks, the second level, and back on the grid with level 2 open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "common/program_run.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"

namespace lip {
namespace {

using nlohmann::json;

struct Mean {
  double r = 0, g = 0, b = 0;
  double DistanceTo(const Mean& o) const {
    return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
  }
};

// Mean colour of the opaque texels of a box (screen pixels, origin bottom-left).
Mean MeanOf(const Texture& t, int x0, int y0, int x1, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba8 c = t.GetPixel32(x, y);
      if (c.a < 128) continue;
      m.r += c.r, m.g += c.g, m.b += c.b;
      ++n;
    }
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

const json* NodeOf(const json& dump, const std::string& path) { return testing::DumpedNode(dump, path); }
bool Shown(const json& dump, const std::string& path) { return testing::DumpShows(dump, path); }
bool Logged(const json& dump, const std::string& part) {
  return std::any_of(dump["log"].begin(), dump["log"].end(), [&](const json& line) {
    return line.get<std::string>().find(part) != std::string::npos;
  });
}

TEST(LevelRunTest, FirstGalaxyLevelFromTheGridToTheSecond) {
  testing::TempFolder dir;
  const testing::ProgramRun run = testing::RunScript(
      dir, "match/scripts/level_one.json", "--scene " + testing::ShellQuote("04 ScreenSelection 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto& at = dir.path();

  for (const char* shot :
       {"level-1-grid.png", "level-2-play.png", "level-3-painting.png", "level-4-result.png",
        "level-5-photo.png", "level-6-next.png", "level-7-grid.png"}) {
    auto picture = ReadPngFile(at / shot);
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->width(), 720) << shot;
    EXPECT_EQ(picture->height(), 1280) << shot;
  }

  // The colour the player picked, as the palette picture has it.
  auto ruby = ReadPngFile(LIP_BINARY_DIR "/content/GamePlay/nail paints/Glitter/ruby.png");
  ASSERT_NE(ruby, nullptr);
  const Mean picked = MeanOf(*ruby, 0, 0, ruby->width(), ruby->height());
  // The lips sit 480 px up the screen, 360 px wide and 180 high; the box keeps clear of their edge.
  auto lipsOf = [](const Texture& t) { return MeanOf(t, 300, 440, 420, 520); };
  auto unpainted = ReadPngFile(at / "level-2-play.png");

  // The photo: taken while the result pops in, so it is the painted face.
  auto photo = ReadPngFile(at / "data/screenshotmygame.png");
  ASSERT_NE(photo, nullptr) << "no photo in the data folder";
  EXPECT_EQ(photo->width(), 720);
  EXPECT_EQ(photo->height(), 1280);
  std::set<uint32_t> colours;
  for (int y = 0; y < photo->height(); y += 7)
    for (int x = 0; x < photo->width(); x += 7) {
      const Rgba8 c = photo->GetPixel32(x, y);
      colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 200u) << "the photo is nearly blank";
  const Mean painted = lipsOf(*photo);
  EXPECT_LT(painted.DistanceTo(picked), 45) << painted.r << " " << painted.g << " " << painted.b;
  EXPECT_LT(painted.DistanceTo(picked) + 30, lipsOf(*unpainted).DistanceTo(picked));

  // The frame: the painted lips on the portrait card (its lips 270 px up from its corner at 90, 340).
  auto frame = ReadPngFile(at / "level-5-photo.png");
  const Mean onCard = MeanOf(*frame, 330, 595, 390, 625);
  EXPECT_LT(onCard.DistanceTo(picked), 50) << onCard.r << " " << onCard.g << " " << onCard.b;
  const json photoState = testing::ReadDump(at / "level-photo.json");
  EXPECT_TRUE(Shown(photoState, "Level/Screens/PhotoFrame/LipsHolder/Lips/Layer 1/Paint"));
  EXPECT_FALSE(Shown(photoState, "Level/Screens/PhotoFrame/LipsHolder/Lips/Face"));
  EXPECT_TRUE(Shown(photoState, "Level/Screens/SharePanel/no-thankx"));
  // The level counts as soon as its last step is done, so closing the game at the frame keeps it.
  EXPECT_EQ(photoState["prefs"]["galaxy/galaxy"], 2);
  const auto& events = photoState["analytics"];
  EXPECT_NE(std::find(events.begin(), events.end(), "Matching_GalaxyLevel 1_Complete"), events.end());

  // No-thanks: the level has counted once and the second one loads.
  const json next = testing::ReadDump(at / "level-next.json");
  EXPECT_EQ(next["scene"]["name"], "05 MatchingPlay");
  EXPECT_EQ(next["prefs"]["galaxy/galaxy"], 2);
  EXPECT_TRUE(Logged(next, "level \"03 Level/galaxy/galaxy 1 (2)\""));
  EXPECT_TRUE(Shown(next, "Level/Canvas/Steps/Step 1"));
  EXPECT_NE(NodeOf(next, "Level/Canvas/Steps/Step 2"), nullptr);
  EXPECT_FALSE(Shown(next, "Level/Screens/PhotoFrame"));

  // Home: the grid shows level 2 open and level 3 still locked.
  const json grid = testing::ReadDump(at / "level-grid.json");
  EXPECT_EQ(grid["scene"]["name"], "04 ScreenSelection 1");
  EXPECT_FALSE(Shown(grid, "Canvas/Modes/Galaxy/Scroll/Grid/Level 2/Lock"));
  EXPECT_TRUE(Shown(grid, "Canvas/Modes/Galaxy/Scroll/Grid/Level 2/Preview"));
  EXPECT_TRUE(Shown(grid, "Canvas/Modes/Galaxy/Scroll/Grid/Level 3/Lock"));
}

}  // namespace
}  // namespace lip
