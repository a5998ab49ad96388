// The coins as a player meets them, through the game program headless: a level's coins collected
// and still there after a restart, the daily calendar over several days on the device clock, and a
// purchase with enough and with too few coins. Screenshots are left in the run's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_run.h"
#include "platform/device/pref_store.h"
#include "platform/scene/png.h"
#include "platform/temp_folder.h"

namespace lip::test {
namespace {

namespace fs = std::filesystem;
using lip::testing::ReadDump;
using lip::testing::RunScript;
using lip::testing::ShellQuote;
using lip::testing::TempFolder;

// A key that was never stored reads as 0, and so does a dump that is no JSON object. An expected 0
// therefore does not prove that the dump was read; the tests check the exit code for that. An
// object dump has to hold `prefs`, as the const operator[] needs an existing key.
int Pref(const nlohmann::json& dump, const std::string& key) {
  if (!dump.is_object() || !dump["prefs"].contains(key)) return 0;
  return dump["prefs"][key].get<int>();
}
// A dump that is no object gives "", which matches no scene name, so the comparison fails instead
// of throwing.
std::string Scene(const nlohmann::json& dump) {
  return dump.is_object() ? dump["scene"]["name"].get<std::string>() : "";
}

// Every live button of the dump lies inside the screen.
void ExpectButtonsInside(const nlohmann::json& dump, int w, int h, const std::string& what) {
  // ASSERT leaves only this function; the calling test goes on with its next line.
  ASSERT_TRUE(dump.is_object()) << what;
  for (const auto& n : dump["nodes"]) {
    const std::string path = n["path"];
    // The leading slash makes each ending a whole node name. "/Close" does not cover
    // "/CloseWindow", so both are listed.
    const bool control = path.ends_with("/Claim") || path.ends_with("/Close") ||
                         path.ends_with("/CloseWindow") || path.ends_with("/Buy") ||
                         path.ends_with("/VideoCoins") || path.ends_with("/Ok");
    if (!control || !n["activeInHierarchy"].get<bool>() || !n.contains("screenRect")) continue;
    // The rectangle is x, y, width, height, so the far edges are sums. Half a pixel is allowed on
    // each side for rounding: on a 720 wide screen a right edge of 720.5 still passes.
    const auto& r = n["screenRect"];
    EXPECT_GE(r[0].get<double>(), -0.5) << what << " " << path;
    EXPECT_GE(r[1].get<double>(), -0.5) << what << " " << path;
    EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w + 0.5) << what << " " << path;
    EXPECT_LE(r[1].get<double>() + r[3].get<double>(), h + 0.5) << what << " " << path;
  }
}

TEST(CoinAcceptance, ALevelsCollectedCoinsCountUpAndAreThereAfterARestart) {
  TempFolder dir;
  auto run =
      RunScript(dir, "rewards/scripts/level_collect.json", "--scene " + ShellQuote("04 ScreenSelection 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto counted = ReadDump(dir.path() / "coins-counted.json");
  EXPECT_EQ(Pref(counted, "totalCoin"), 150);
  EXPECT_EQ(Pref(counted, "galaxy/galaxy"), 2);
  EXPECT_EQ(Scene(ReadDump(dir.path() / "coins-back.json")), "04 ScreenSelection 1");
  for (const char* shot : {"coins-1-dialog.png", "coins-2-counting.png", "coins-3-counted.png"})
    EXPECT_NE(ReadPngFile(dir.path() / shot), nullptr) << shot;

  // The next start of the game.
  std::ofstream(dir.path() / "look.json")
      << R"([{"wait": 0.5}, {"screenshot": "restart.png"}, {"dump": "restart.json"}])";
  const std::string look = (dir.path() / "look.json").string();
  const std::string cmd = "cd " + ShellQuote(dir.path().string()) + " && " + ShellQuote(LIP_PROGRAM) +
                          " --headless --scene " + ShellQuote("03 ScreenSelection") + " --script " +
                          ShellQuote(look) +
                          " --data-dir data --cache-dir cache --state-dir state >restart.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Pref(ReadDump(dir.path() / "restart.json"), "totalCoin"), 150);
}

// Day 1 claimed, refused 23 hours later, day 2 at 25 hours, and day 1 again 49 hours after that.
TEST(CoinAcceptance, TheCalendarOverFourDaysOnTheDeviceClock) {
  // One folder for all four runs, so each start finds the claims stored by the ones before. Later
  // runs write dumps of the same name, so each dump is read before the next run.
  TempFolder dir;
  // Each call starts the program anew with its clock set to the given time.
  auto at = [&](const std::string& clock, const std::string& script) {
    return RunScript(dir, script, "--scene " + ShellQuote("01 DailyReward") + " --clock " + clock);
  };
  auto claim = at("2026-05-04T08:00:00+02:00", "rewards/scripts/daily_claim.json");
  ASSERT_EQ(claim.exitCode, 0) << claim.output;
  const auto countdown = ReadDump(dir.path() / "daily-countdown.json");
  EXPECT_EQ(Pref(countdown, "LastReward"), 1);
  // The claim's time, as the calendar's clock had moved on over the frames before the tap.
  const std::string claimed = countdown["prefs"]["LastRewardTime"];
  // Only the fraction of the second is left open, so the claim has to fall within the first second
  // of the program's clock.
  EXPECT_TRUE(claimed.starts_with("2026-05-04T08:00:00.") && claimed.ends_with("+02:00")) << claimed;
  EXPECT_EQ(Pref(ReadDump(dir.path() / "daily-home.json"), "totalCoin"), 100);

  auto refused = at("2026-05-05T07:00:00+02:00", "rewards/scripts/daily_refused.json");
  ASSERT_EQ(refused.exitCode, 0) << refused.output;
  const auto r = ReadDump(dir.path() / "daily-refused.json");
  EXPECT_EQ(Pref(r, "LastReward"), 1);
  // The refused claim changes neither the day nor the total.
  EXPECT_EQ(Pref(r, "totalCoin"), 100);

  auto second = at("2026-05-05T09:00:00+02:00", "rewards/scripts/daily_claim_quick.json");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Pref(ReadDump(dir.path() / "daily-countdown.json"), "LastReward"), 2);
  // Day 2 adds 150 to the 100 of day 1.
  EXPECT_EQ(Pref(ReadDump(dir.path() / "daily-countdown.json"), "totalCoin"), 250);

  // 49 hours after the second claim the streak is lost: the calendar goes back to day 1 and pays
  // its 100 again, 250 + 100 = 350.
  auto again = at("2026-05-07T10:00:00+02:00", "rewards/scripts/daily_claim_quick.json");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(Pref(ReadDump(dir.path() / "daily-countdown.json"), "LastReward"), 1);
  EXPECT_EQ(Pref(ReadDump(dir.path() / "daily-countdown.json"), "totalCoin"), 350);
}

TEST(CoinAcceptance, TheCalendarFitsPhoneAndTabletScreens) {
  for (auto [w, h] : {std::pair{720, 1280}, {1080, 2400}, {1536, 2048}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    // A new folder for each size, as a claim stored by the size before would have this one
    // refused.
    TempFolder dir;
    auto run = RunScript(dir, "rewards/scripts/daily_claim_quick.json",
                         "--scene " + ShellQuote("01 DailyReward") + " --screen " + std::to_string(w) + "x" +
                             std::to_string(h));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto shot = ReadPngFile(dir.path() / "daily-1-open.png");
    ASSERT_NE(shot, nullptr);
    // The picture's size shows that the program really drew at the requested screen size, so the
    // button checks below measure the right layout.
    EXPECT_EQ(shot->width(), w);
    EXPECT_EQ(shot->height(), h);
    ExpectButtonsInside(ReadDump(dir.path() / "daily-open.json"), w, h, "open");
    ExpectButtonsInside(ReadDump(dir.path() / "daily-countdown.json"), w, h, "after the claim");
  }
}

// A copy of the game's content with the coin-sale fixture scene added to its build table (a path
// never leaves the content root, so links would be refused).
fs::path ContentWithSaleFixture(const fs::path& at) {
  const fs::path content = LIP_BINARY_DIR "/content";
  // The target folder already exists, so the content is merged into it.
  fs::copy(content, at, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(at / "fixtures");
  fs::copy_file(LIP_SOURCE_DIR "/tests/rewards/scenes/coin_sale.json", at / "fixtures/coin_sale.json");
  std::ifstream in(content / "scenes.json");
  // The last two arguments let a parse error throw and let the table hold comments.
  nlohmann::json table = nlohmann::json::parse(in, nullptr, true, true);
  table.push_back({{"name", "Coin Sale Fixture"}, {"index", 90}, {"file", "fixtures/coin_sale"}});
  // Replaces the table in the copy only. The stream is a temporary, so the file is written and
  // closed by the end of this statement, before the program reads it.
  std::ofstream(at / "scenes.json") << table.dump(1);
  return at;
}

TEST(CoinAcceptance, APurchaseWithEnoughCoinsAndWithTooFew) {
  // One copy of the content serves both cases, since only the player's data differ.
  TempFolder content;
  ContentWithSaleFixture(content.path());
  for (auto [coins, bought] : {std::pair{420, true}, {120, false}}) {
    SCOPED_TRACE(coins);
    TempFolder dir;
    // Stored before the start, in the `data` folder the program uses, so the game opens with this
    // total.
    PrefStore::Open(dir.path() / "data/prefs.db")->SetInt("totalCoin", coins);
    auto run = RunScript(
        dir, "rewards/scripts/coin_sale.json",
        "--content " + ShellQuote(content.path().string()) + " --scene " + ShellQuote("Coin Sale Fixture"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto sale = ReadDump(dir.path() / "sale.json");
    EXPECT_EQ(Pref(sale, "totalCoin"), 120);  // 420 - 300, or the 120 kept
    // After a refused purchase the unlock key reads as 0.
    EXPECT_EQ(Pref(sale, "GamePlay/nail paints/Glitter/gold"), bought ? 1 : 0);
    for (const char* shot : {"sale-1-open.png", "sale-2-after-buy.png"})
      EXPECT_NE(ReadPngFile(dir.path() / shot), nullptr) << shot;
  }
}

}  // namespace
}  // namespace lip::test
