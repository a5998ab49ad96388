// A newcomer's first session, played by the program headless from a fresh data folder through
// scripts/acceptance/newcomer.json: from the intro to level 1 of every category, painting only as
// the pointing hand shows (watched once, then done the same way for every step), closing what pops
// up and collecting the coins. scripts/newcomer-acceptance runs the same at three screen shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/program_run.h"

namespace lip {
namespace {

using nlohmann::json;

TEST(NewcomerTest, FollowingTheHandFinishesLevelOneOfEveryCategory) {
  testing::TempFolder dir;
  const testing::ProgramRun run = testing::RunScript(dir, "../scripts/acceptance/newcomer.json");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto& at = dir.path();

  const json end = testing::ReadDump(at / "end.json");
  EXPECT_EQ(end["scene"]["name"], "03 ScreenSelection");
  for (const char* c : {"galaxy", "nature", "patterns", "sweet"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(end["prefs"][std::string(c) + "/" + c], 2) << "level 1 finished, level 2 open";
    const json start = testing::ReadDump(at / (std::string(c) + "-2-start.json"));
    EXPECT_EQ(start["scene"]["name"], "05 MatchingPlay");
    EXPECT_TRUE(testing::DumpShows(start, "Level/Canvas/Steps/Step 1"));
    EXPECT_NE(testing::DumpedNode(start, "Level/Canvas/Steps/Step 2"), nullptr) << "two steps";
    const json photo = testing::ReadDump(at / (std::string(c) + "-5-photo.json"));
    EXPECT_TRUE(testing::DumpShows(photo, "Level/Screens/PhotoFrame"));
  }
  EXPECT_EQ(end["prefs"]["totalCoin"], 4 * 150);
  EXPECT_EQ(end["prefs"]["brushHint"], 1);

  // The first level shows the hand on the brush; once followed it never shows again.
  const json first = testing::ReadDump(at / "galaxy-2-start.json");
  ASSERT_EQ(first["hints"].size(), 1u);
  EXPECT_EQ(first["hints"][0]["path"], "Level/Hint/Hand/Picture");
  EXPECT_TRUE(testing::ReadDump(at / "nature-2-start.json")["hints"].empty());
}

}  // namespace
}  // namespace lip
