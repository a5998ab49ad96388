// The coin runs as the player sees them: what is stored, what the counter shows step by step, the
// coins that fly, and where each run ends.
#include <string>
#include <vector>

#include "ads/rewarded_video_ad_caller.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "rewards_fixture.h"

namespace lip::test {
namespace {

class CoinRunsTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    AppController::folderlevelName = "sweet/sweet";
    AppController::levelName = "03 Level/sweet/sweet";
    LevelContext::SceneWhereYouGo = "04 ScreenSelection 1";
    GetPrefs().SetInt("sweet/sweet", 3);
  }
};

TEST_F(CoinRunsTest, CollectStoresTheWholeRewardWithTheLevelAtOnceAndCountsUpInTenSteps) {
  CoinAdding* run = MakeCoinDialog();
  Frames(1);  // first run: the counter shows the stored total
  EXPECT_EQ(counter->text, "0");

  run->NoThanks();
  // Stored whole, together with the level's progress key, before the first coin lands.
  EXPECT_EQ(Total(), 150);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);
  EXPECT_TRUE(Sent("03 Level/sweet/sweet"));
  EXPECT_EQ(counter->text, "15");
  EXPECT_EQ(CoinsShown(*run), 1);

  std::vector<std::string> shown{counter->text};
  for (int i = 0; i < 20; ++i) {
    Seconds(0.1f);
    if (shown.back() != counter->text) shown.push_back(counter->text);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"15", "30", "45", "60", "75", "90", "105", "120", "135", "150"}));
  // Sixteen coins flew in all; the total never moved again.
  int copies = 0;
  for (const auto& c : run->node()->children()) copies += c->name() == "CoinFly" ? 1 : 0;
  EXPECT_EQ(copies, 1 + 16);
  EXPECT_EQ(Total(), 150);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);
  EXPECT_TRUE(AppController::VideoAdCall);
}

TEST_F(CoinRunsTest, CollectLeavesForTheSceneOfOriginAboutTwoPointSixSecondsAfterThePress) {
  CoinAdding* run = MakeCoinDialog();
  Frames(1);
  run->NoThanks();
  Seconds(2.5f);
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  Seconds(0.2f);
  EXPECT_EQ(engine.activeSceneName(), "04 ScreenSelection 1");
  EXPECT_EQ(CoinAdding::coinAdding, 150);
}

TEST_F(CoinRunsTest, ASecondPressWhileARunPaysIsIgnored) {
  CoinAdding* run = MakeCoinDialog();
  Frames(1);
  LogCapture log;
  run->NoThanks();
  Seconds(0.35f);
  run->NoThanks();  // collect again
  AppController::folderlevelName = "sweet/sweet";
  run->delay2();  // the video's reward meanwhile
  Seconds(1.0f);
  EXPECT_EQ(Total(), 150);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);
  EXPECT_EQ(counter->text, "150");
  EXPECT_GE(log.Count("ignored"), 2u);
}

TEST_F(CoinRunsTest, TheDoubledRewardPaysThreeHundredWithTheLevelAndLeavesAtOnceAtItsEnd) {
  CoinAdding* run = MakeCoinDialog("40");
  GetPrefs().SetInt(keys::kTotalCoin, 40);
  auto* offer = run->node()->AddComponent<RewardedVideoAdCaller>();
  offer->HomeDialog = true;
  offer->homeDialog = run->node();
  Frames(1);

  offer->VideoWatches();
  EXPECT_EQ(Total(), 340);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);
  EXPECT_FALSE(run->drag->activeSelf());
  EXPECT_EQ(counter->text, "70");
  Seconds(1.0f);
  EXPECT_EQ(counter->text, "340");
  EXPECT_FALSE(Sent("03 Level/sweet/sweet"));  // reported when the run ends
  Seconds(0.7f);
  EXPECT_TRUE(Sent("03 Level/sweet/sweet"));
  EXPECT_TRUE(AppController::cpAllowFalse);
  EXPECT_EQ(engine.activeSceneName(), "04 ScreenSelection 1");
  EXPECT_EQ(Total(), 340);
}

TEST_F(CoinRunsTest, TheSelectionRunPaysFiveHundredAndRearmsForTheNextVideo) {
  CoinAdding* run = MakeCoinDialog();
  run->levelSelection = true;
  auto* offer = run->node()->AddComponent<RewardedVideoAdCaller>();
  offer->HomeDialog = true;
  offer->SelectionCoin = true;
  Frames(1);
  EXPECT_EQ(CoinAdding::CoinAd.get(), run);

  offer->VideoWatches();
  EXPECT_EQ(Total(), 500);
  Seconds(2.0f);
  EXPECT_EQ(counter->text, "500");
  EXPECT_EQ(run->loop, 1);
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");  // the selection screen stays

  offer->VideoWatches();
  Seconds(2.0f);
  EXPECT_EQ(Total(), 1000);
  EXPECT_EQ(counter->text, "1000");
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 3);  // no level was completed
}

// A daily run only counts up: the claim stored the coins. Its last credited step adds what the
// division by 20 left, so the counter ends on the whole amount.
TEST_F(CoinRunsTest, TheDailyRunCountsUpToTheWholeAmountOfAnyDay) {
  struct Case {
    int amount;
    std::string afterFirst, atEnd;
  };
  for (const Case& c :
       {Case{100, "5", "100"}, Case{150, "7", "150"}, Case{25, "1", "25"}, Case{0, "0", "0"}}) {
    SCOPED_TRACE(c.amount);
    engine.LoadSceneNow("01 DailyReward");
    CoinAdding* run = MakeCoinDialog();
    run->watchVideo->SetActive(false);
    Frames(1);
    CoinAdding::coinAdding = c.amount;
    run->DailRewardCall();
    EXPECT_EQ(counter->text, c.afterFirst);
    Seconds(1.95f);
    EXPECT_EQ(counter->text, c.atEnd);
    EXPECT_FALSE(run->watchVideo->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(run->watchVideo->activeSelf());
    EXPECT_EQ(Total(), 0);  // the run itself stores nothing
    Seconds(1.8f);
    EXPECT_EQ(engine.activeSceneName(), "01 DailyReward");
    Seconds(0.3f);
    EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  }
}

TEST_F(CoinRunsTest, ALevelCompleteDialogShowsItsVideoOfferAgainOnlyWhenReopened) {
  CoinAdding* run = MakeCoinDialog();
  run->levelComplete = true;
  Frames(1);
  run->watchVideo->SetActive(false);
  run->node()->SetActive(false);
  EXPECT_FALSE(run->watchVideo->activeSelf());
  run->node()->SetActive(true);
  EXPECT_TRUE(run->watchVideo->activeSelf());

  // The first activation only remembers it.
  CoinAdding* other = MakeCoinDialog();
  other->levelComplete = true;
  other->watchVideo->SetActive(false);
  Frames(1);
  EXPECT_FALSE(other->watchVideo->activeSelf());
}

TEST_F(CoinRunsTest, ACounterThatShowsNoNumberStopsTheRunButTheRewardIsStoredOnce) {
  CoinAdding* run = MakeCoinDialog();
  Frames(1);
  counter->text = "lots";
  LogCapture log;
  run->NoThanks();
  Seconds(3.0f);
  EXPECT_EQ(Total(), 150);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);
  EXPECT_TRUE(log.Contains("shows no number"));
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  run->NoThanks();  // the run is stuck, not paid twice
  EXPECT_EQ(Total(), 150);
}

TEST_F(CoinRunsTest, WhileCoinsAreWithheldOnlyTheDoubledRunPays) {
  AppController::CoinGiveOrNot = true;
  CoinAdding* run = MakeCoinDialog();
  Frames(1);
  run->NoThanks();
  EXPECT_EQ(Total(), 0);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 4);  // the level still counts
  Seconds(2.7f);
  EXPECT_FALSE(AppController::CoinGiveOrNot);  // the run's end clears it

  AppController::CoinGiveOrNot = true;
  CoinAdding* doubled = MakeCoinDialog();
  Frames(1);
  CoinAdding::coinAdding = 300;
  doubled->delay2();
  EXPECT_EQ(Total(), 300);
}

TEST_F(CoinRunsTest, CoinMinusShowsTheStoredTotal) {
  CoinAdding* run = MakeCoinDialog();
  Frames(1);
  GetPrefs().SetInt(keys::kTotalCoin, 275);
  run->CoinMinus();
  EXPECT_EQ(counter->text, "275");
}

TEST_F(CoinRunsTest, TheRateUsVariantHidesItsDragNodeAndKeepsItsCounter) {
  CoinAdding* run = MakeCoinDialog("7");
  run->RateUs = true;
  GetPrefs().SetInt(keys::kTotalCoin, 90);
  Frames(1);
  EXPECT_FALSE(run->drag->activeSelf());
  EXPECT_EQ(counter->text, "7");
}

}  // namespace
}  // namespace lip::test
