// The ad timer with its remote threshold, the timed-ad routine with its loading panel, the review
// mode, and the app-open ad with the banners it hides.
#include <gtest/gtest.h>

#include "services_fixture.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

class TimedAdTest : public ServicesTest {
 protected:
  // The timer starts with the service node; a remote threshold read later counts from its restart.
  void SetUp() override {
    ServicesTest::SetUp();
    GetRemoteSettings().SetInt("AdsTimerThreshold", 5);
    manager->StartTimer();
  }
};

TEST_F(TimedAdTest, ATimedAdComesOnlyAfterTheRemoteThresholdAndRestartsTheTimer) {
  EXPECT_EQ(manager->AdsTimerThreshold, 5);
  Seconds(4.5f);
  EXPECT_FALSE(AdsManager::ShowAd);
  manager->ShowVideoAdOnTimer("03 ScreenSelection");  // too early: dropped
  Seconds(0.6f);
  ASSERT_TRUE(AdsManager::ShowAd);
  Seconds(3);
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_EQ(card(), nullptr);

  manager->ShowVideoAdOnTimer("03 ScreenSelection");
  EXPECT_EQ(kit().placement, "03 ScreenSelection");
  Seconds(1.1f);
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_TRUE(AppController::IsDialog);
  Seconds(1);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->kind, AdKind::kInterstitial);
  EXPECT_FALSE(AdsManager::ShowAd) << "the attempt restarted the timer";
  Seconds(3);
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_TRUE(card()->close->activeSelf()) << "the close button shows after the countdown";
  card()->Close();
  Frames(1);
  EXPECT_EQ(card(), nullptr);
}

// Tests play many games in one process: a timer that ran out in one game is no timed ad due in
// the next, whose loading screens would hide at once for it (LoadingForEveryScene).
TEST_F(TimedAdTest, ATimerThatRanOutEndsWithItsGame) {
  Seconds(5.2f);
  ASSERT_TRUE(AdsManager::ShowAd);
  ResetGameState();
  EXPECT_FALSE(AdsManager::ShowAd);
  EXPECT_EQ(AdsManager::Instance.get(), nullptr);
}

TEST_F(TimedAdTest, ReviewModeKeepsEveryTimedAdAway) {
  GetRemoteSettings().SetBool(kit().reviewModeKey, true);
  Seconds(5.2f);
  ASSERT_TRUE(AdsManager::ShowAd);
  manager->ShowVideoAdOnTimer("05 MatchingPlay");
  Seconds(3);
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_EQ(card(), nullptr);
}

TEST_F(TimedAdTest, WithNothingLoadedThePanelNeverShows) {
  GetAdTestValues().fill = AdFill::kNone;
  Seconds(5.2f);
  manager->ShowVideoAdOnTimer("05 MatchingPlay");
  Seconds(2);
  EXPECT_FALSE(loadingPanel->activeSelf());
}

TEST_F(TimedAdTest, TheAppOpenAdHidesTheBannersExceptRightAfterAShare) {
  manager->ShowBannerAll();
  kit().suppressAppOpen = true;
  manager->OnApplicationPause(false);
  Frames(2);
  EXPECT_EQ(card(), nullptr);
  EXPECT_FALSE(kit().suppressAppOpen);

  manager->OnApplicationPause(false);
  Frames(2);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->kind, AdKind::kAppOpen);
  EXPECT_FALSE(kit().banners[0].shown);
  Seconds(LocalAdKit::kAppOpenSeconds + 0.2f);
  card()->Close();
  Frames(1);
  EXPECT_TRUE(kit().banners[0].shown);
}

}  // namespace
}  // namespace lip::test
