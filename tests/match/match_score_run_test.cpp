// The match score played by the program headless, at both ends: the first galaxy level painted
// exactly as the pointing hand shows (the gesture watched once, then repeated for the pattern),
// once with the target's colour and once with another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/program_run.h"
#include "platform/device/pref_store.h"
#include "state/settings.h"

namespace lip {
namespace {

using nlohmann::json;

// The level from the grid with `swatch` picked (none when empty), both steps painted with the
// hand's gesture; the score's log line as the photo card shows it.
std::string ScoreFollowingTheHand(const std::string& swatch) {
  testing::TempFolder dir;
  std::filesystem::create_directories(dir.path() / "data");
  SetOn(*PrefStore::Open(dir.path() / "data" / "prefs.db"), Setting::kMatchScore, true);

  json script = json::array({
      {{"wait", 0.5}},
      {{"tap", {{"node", "Canvas/Modes/Galaxy/Scroll/Grid/Level 1"}}}},
      {{"waitScene", "05 MatchingPlay"}, {"timeout", 3}},
      {{"waitHint", true}, {"timeout", 8}},
  });
  if (!swatch.empty())
    script.push_back({{"tap", {{"node", "Level/Canvas/Steps/Step 1/Swatches/" + swatch}}}});
  for (const json& step : json::array({
           {{"dragHint", true}, {"watch", 10}, {"while", "Level/BrushHolder/Brush"}},
           {{"wait", 2.0}},
           {{"wait", 1.0}, {"while", "AdsDefination/AdLoading"}},
           {{"wait", 1.0}, {"while", "AdsDefination/AdLoading"}},
           {{"wait", 5.0}, {"while", "House Ad/Content/Countdown"}},
           {{"tap", {{"node", "House Ad/Content/Close"}}}, {"while", "House Ad/Content/Close"}},
           {{"wait", 0.5}, {"while", "House Ad"}},
           {{"dragHint", "again"}, {"while", "Level/BrushHolder/Brush"}},
           {{"waitShown", "Level/Screens/PhotoFrame"}, {"timeout", 10}},
           {{"dump", "photo.json"}},
       }))
    script.push_back(step);
  const std::filesystem::path file = dir.path() / "hand.json";
  std::ofstream(file) << script.dump();

  const std::string d = dir.path().string();
  const testing::ProgramRun run = testing::RunCommand(
      dir, testing::ShellQuote(LIP_PROGRAM) + " --headless --scene " +
               testing::ShellQuote("04 ScreenSelection 1") + " --script " +
               testing::ShellQuote(file.string()) + " --data-dir " + testing::ShellQuote(d + "/data") +
               " --cache-dir " + testing::ShellQuote(d + "/cache"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const json photo = testing::ReadDump(dir.path() / "photo.json");
  EXPECT_TRUE(testing::DumpShows(photo, "Level/Screens/PhotoFrame/Stars"));
  for (const json& line : photo["log"])
    if (const std::string s = line.get<std::string>(); s.find("match score:") != std::string::npos) return s;
  return "no score";
}

TEST(MatchScoreRunTest, FollowingTheHandWithTheTargetsColourEarnsThreeStarsAnotherColourOne) {
  const struct {
    const char* swatch;
    const char* score;
  } cases[] = {
      {"galaxy", "3 of 3 stars"},
      {"", "3 of 3 stars"},  // nothing picked: the layer paints the target's own glitter
      {"ruby", "1 of 3 stars"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swatch);
    const std::string score = ScoreFollowingTheHand(c.swatch);
    EXPECT_NE(score.find(c.score), std::string::npos) << score;
  }
}

}  // namespace
}  // namespace lip
