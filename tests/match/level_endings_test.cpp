// The program itself, headless, at the end of the first galaxy level: the level is played as in
// level_one.json up to its photo frame, and then ended in the ways a player ends it, quickly one
// after another, or not at all (the game closed at the frame). A level ends once, whichever of its
// endings comes first; every step celebrates; the lips go back on the face when the frame closes;
// a video skipped before its reward brings its offer back; and a level is kept once it is done.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/program_run.h"

namespace lip {
namespace {

using nlohmann::json;

constexpr const char* kGrid = "04 ScreenSelection 1";
constexpr const char* kPlay = "05 MatchingPlay";

// From the start of the game (its services come up in "0 Loading") to the galaxy grid, then
// level_one.json up to the photo frame of level 1 (its dump "level-photo.json"), with a dump half a
// second after each step is painted.
json ToPhotoFrame() {
  std::ifstream in(LIP_SOURCE_DIR "/tests/match/scripts/level_one.json");
  const json all = json::parse(in);
  json steps = json::array({{{"waitScene", "03 ScreenSelection"}, {"timeout", 6}},
                            {{"wait", 0.5}},
                            {{"tap", {{"node", "Canvas/Categories/Galaxy"}}}},
                            {{"waitScene", kGrid}, {"timeout", 4}}});
  int painted = 0;
  for (const json& step : all) {
    steps.push_back(step);
    if (step.contains("up")) {
      steps.push_back({{"wait", 0.5}});
      steps.push_back({{"dump", "step-" + std::to_string(++painted) + ".json"}});
    }
    if (step.value("dump", "") == "level-photo.json") break;
  }
  return steps;
}

// The program headless from its start with the script, in the folder's data and cache folders.
testing::ProgramRun RunFile(const testing::TempFolder& dir, const json& script, const std::string& name,
                            const std::string& extra = "") {
  const std::filesystem::path file = dir.path() / name;
  std::ofstream(file) << script.dump(1);
  const std::string d = dir.path().string();
  return testing::RunCommand(dir, testing::ShellQuote(LIP_PROGRAM) + " --headless --script " +
                                      testing::ShellQuote(file.string()) + " --data-dir " +
                                      testing::ShellQuote(d + "/data") + " --cache-dir " +
                                      testing::ShellQuote(d + "/cache") + " " + extra);
}

// The level played to its frame, then `then`.
testing::ProgramRun Play(const testing::TempFolder& dir, const json& then) {
  json script = ToPhotoFrame();
  for (const json& step : then) script.push_back(step);
  return RunFile(dir, script, "script.json");
}

json Tap(const std::string& node) { return {{"tap", {{"node", node}}}}; }
json Wait(double seconds) { return {{"wait", seconds}}; }
json Dump(const std::string& file) { return {{"dump", file}}; }

int Pref(const json& dump, const std::string& key) {
  return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : 0;
}
bool Shown(const json& dump, const std::string& path) { return testing::DumpShows(dump, path); }
bool Logged(const json& dump, const std::string& part) {
  for (const json& line : dump["log"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// Collect has paid and ended the level: back on the grid, 150 coins, the level counted once.
void ExpectCollectedOnce(const testing::TempFolder& dir) {
  const json after = testing::ReadDump(dir.path() / "after.json");
  EXPECT_EQ(after["scene"]["name"], kGrid);
  EXPECT_EQ(Pref(after, "totalCoin"), 150);
  EXPECT_EQ(Pref(after, "galaxy/galaxy"), 2);
}

// The node stands on the screen in the second dump where it stood in the first.
void ExpectSamePlace(const testing::TempFolder& dir, const char* first, const char* second,
                     const std::string& node) {
  const json a = testing::ReadDump(dir.path() / first), b = testing::ReadDump(dir.path() / second);
  const json* was = testing::DumpedNode(a, node);
  const json* is = testing::DumpedNode(b, node);
  ASSERT_NE(was, nullptr) << first;
  ASSERT_NE(is, nullptr) << second;
  EXPECT_EQ((*is)["screenRect"], (*was)["screenRect"]) << node;
}

// The photo frame's no-thanks, and the coin dialog's collect under it before the next level loads:
// the level counts once and pays nothing.
TEST(LevelEndings, NoThanksThenCollectWithinTheSecondCountsTheLevelOnceAndPaysNothing) {
  testing::TempFolder dir;
  const auto run = Play(dir, {Tap("Level/Screens/SharePanel/no-thankx"), Wait(0.3),
                              Tap("Level/Screens/CoinDialog/Collect"), Wait(3.0), Dump("after.json")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json after = testing::ReadDump(dir.path() / "after.json");
  EXPECT_EQ(after["scene"]["name"], kPlay);
  EXPECT_TRUE(Logged(after, "level \"03 Level/galaxy/galaxy 1 (2)\""));
  EXPECT_EQ(Pref(after, "galaxy/galaxy"), 2);
  EXPECT_EQ(Pref(after, "totalCoin"), 0);
}

// Closed at the frame, collect pays; the video offered meanwhile opens no video while the coins
// are counting, and a second collect pays nothing more.
TEST(LevelEndings, WhileCollectIsCountingTheVideoIsNotOnOffer) {
  testing::TempFolder dir;
  const auto run =
      Play(dir, {Tap("Level/Screens/SharePanel/cross"), Wait(0.5), Tap("Level/Screens/CoinDialog/Collect"),
                 Wait(0.3), Tap("Level/Screens/CoinDialog/Video"), Wait(1.0), Dump("counting.json"),
                 Tap("Level/Screens/CoinDialog/Collect"), Wait(3.0), Dump("after.json")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json counting = testing::ReadDump(dir.path() / "counting.json");
  EXPECT_EQ(testing::DumpedNode(counting, "House Ad"), nullptr) << "a video card opened";
  ExpectCollectedOnce(dir);
}

// The frame's cross: the painted lips are on the face again, behind the coin dialog.
TEST(LevelEndings, TheFramesCrossPutsThePaintedLipsBackOnTheFace) {
  testing::TempFolder dir;
  const auto run = Play(dir, {Tap("Level/Screens/SharePanel/cross"),
                              Wait(0.5),
                              Dump("closed.json"),
                              {{"screenshot", "closed.png"}}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json photo = testing::ReadDump(dir.path() / "level-photo.json");
  const json closed = testing::ReadDump(dir.path() / "closed.json");
  EXPECT_FALSE(Shown(closed, "Level/Screens/PhotoFrame"));
  for (const char* part : {"Level/Lips/Face", "Level/Lips/Layer 1/Paint", "Level/Lips/Layer 2/Paint"})
    EXPECT_TRUE(Shown(closed, part)) << part;
  EXPECT_EQ(testing::DumpedNode(closed, "Level/Screens/PhotoFrame/LipsHolder/Lips"), nullptr);
  // Where they were painted.
  ExpectSamePlace(dir, "step-1.json", "closed.json", "Level/Lips");
  ExpectSamePlace(dir, "step-1.json", "closed.json", "Level/Lips/Layer 1/Paint");
  EXPECT_TRUE(Shown(photo, "Level/Screens/PhotoFrame/LipsHolder/Lips/Layer 1/Paint"));
}

// "Video: 300" skipped on its card: the coin dialog comes back where it was, and collect pays.
TEST(LevelEndings, ASkippedVideoBringsTheCoinDialogBackAndCollectStillPays) {
  testing::TempFolder dir;
  const auto run = Play(dir, {Tap("Level/Screens/SharePanel/cross"), Wait(0.5), Dump("dialog.json"),
                              Tap("Level/Screens/CoinDialog/Video"), Wait(1.0), Dump("card.json"),
                              Tap("House Ad/Content/Skip"), Wait(0.5), Dump("skipped.json"),
                              Tap("Level/Screens/CoinDialog/Collect"), Wait(3.0), Dump("after.json")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json card = testing::ReadDump(dir.path() / "card.json");
  ASSERT_TRUE(Shown(card, "House Ad/Content/Skip")) << "no video card";
  ExpectSamePlace(dir, "dialog.json", "skipped.json", "Level/Screens/CoinDialog");
  ExpectSamePlace(dir, "dialog.json", "skipped.json", "Level/Screens/CoinDialog/Collect");
  ExpectCollectedOnce(dir);
}

// Every step celebrates: the first step's sparkle is still up after the hand-over to the second,
// and the last step's after it is painted, when the level counts. Then the game is closed at the
// photo frame: the next start has the level done (level 2 open).
TEST(LevelEndings, EveryStepCelebratesAndALevelClosedAtItsFrameIsKept) {
  testing::TempFolder dir;
  const auto run = Play(dir, {});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json first = testing::ReadDump(dir.path() / "step-1.json");
  EXPECT_TRUE(Shown(first, "Level/Lips/Layer 2/Paint")) << "no hand-over yet";
  EXPECT_TRUE(Shown(first, "Level/Effects/Celebration 1"));
  const json last = testing::ReadDump(dir.path() / "step-2.json");
  EXPECT_TRUE(Shown(last, "Level/Effects/Celebration 2"));
  EXPECT_EQ(Pref(last, "galaxy/galaxy"), 2) << "the level counts as its last step is done";

  const auto again = RunFile(dir, json::array({Wait(0.5), Dump("grid-next-start.json")}), "grid.json",
                             "--scene " + testing::ShellQuote(kGrid));
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const json grid = testing::ReadDump(dir.path() / "grid-next-start.json");
  EXPECT_EQ(Pref(grid, "galaxy/galaxy"), 2);
  EXPECT_FALSE(Shown(grid, "Canvas/Modes/Galaxy/Scroll/Grid/Level 2/Lock"));
}

}  // namespace
}  // namespace lip
