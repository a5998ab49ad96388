// A newcomer's first level, played by the program headless: the pointing hand shows how to pick
// the brush up until the player does it, and never again; the picked swatch is ringed and the
// brush's bristles take its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "common/program_run.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"

namespace lip {
namespace {

using nlohmann::json;

const json* NodeOf(const json& dump, const std::string& path) { return testing::DumpedNode(dump, path); }
bool Shown(const json& dump, const std::string& path) { return testing::DumpShows(dump, path); }

TEST(FirstLevelHintTest, TheHandShowsUntilTheBrushIsPickedUpAndTheSwatchIsRingedInItsColour) {
  testing::TempFolder dir;
  const testing::ProgramRun run = testing::RunScript(
      dir, "match/scripts/first_level_hint.json", "--scene " + testing::ShellQuote("04 ScreenSelection 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto& at = dir.path();
  const std::string swatches = "Level/Canvas/Steps/Step 1/Swatches/";

  const json shown = testing::ReadDump(at / "hint-shown.json");
  EXPECT_TRUE(Shown(shown, "Level/Hint/Hand")) << "a new player sees the hand once the brush waits";
  EXPECT_FALSE(shown["prefs"].contains("brushHint"));
  for (const char* s : {"ruby", "galaxy", "emerald"}) EXPECT_FALSE(Shown(shown, swatches + s + "/Ring")) << s;

  // The second pick takes the ring from the first; the hand stays until the brush is held.
  const json picked = testing::ReadDump(at / "hint-picked.json");
  EXPECT_TRUE(Shown(picked, swatches + "ruby/Ring"));
  EXPECT_FALSE(Shown(picked, swatches + "emerald/Ring"));
  EXPECT_FALSE(Shown(picked, swatches + "galaxy/Ring"));
  EXPECT_TRUE(Shown(picked, "Level/Hint/Hand"));

  const json held = testing::ReadDump(at / "hint-held.json");
  EXPECT_EQ(held["prefs"]["brushHint"], 1);
  EXPECT_FALSE(Shown(held, "Level/Hint"));

  // The held brush's bristles, just above its painting tip, are ruby red, not the picture's pink.
  const json* brush = NodeOf(held, "Level/BrushHolder/Brush");
  ASSERT_NE(brush, nullptr);
  const int tipX = static_cast<int>(((*brush)["position"][0].get<double>() + 3.6) * 100);
  const int tipY = static_cast<int>(((*brush)["position"][1].get<double>() + 6.4) * 100);
  auto shot = ReadPngFile(at / "hint-held.png");
  ASSERT_NE(shot, nullptr);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = tipY + 25; y < tipY + 60; ++y)
    for (int x = tipX - 4; x <= tipX + 4; ++x) {
      const Rgba8 c = shot->GetPixel32(x, y);
      r += c.r, g += c.g, b += c.b;
      ++n;
    }
  r /= n, g /= n, b /= n;
  EXPECT_GT(r, 2 * g) << r << " " << g << " " << b;
  EXPECT_GT(r, 2 * b) << r << " " << g << " " << b;

  // The next start of the game and of a level has no hand.
  const testing::ProgramRun second = testing::RunScript(
      dir, "match/scripts/first_level_again.json", "--scene " + testing::ShellQuote("04 ScreenSelection 1"));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const json again = testing::ReadDump(at / "hint-again.json");
  EXPECT_EQ(again["scene"]["name"], "05 MatchingPlay");
  EXPECT_FALSE(Shown(again, "Level/Hint/Hand"));
  EXPECT_FALSE(Shown(again, "Level/Hint"));
}

}  // namespace
}  // namespace lip
