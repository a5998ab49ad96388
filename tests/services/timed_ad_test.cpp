// The ad timer with its remote threshold, the timed-ad routine with its loading panel, the review
// mode, and the app-open ad with the banners it hides.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "services_fixture.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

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
  ASSERT_NE(card()->title.get(), nullptr);
  EXPECT_EQ(card()->title->text, HouseOfferFor(engine.activeSceneName()).title);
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
  GetPrefs().SetInt(keys::kStartedBefore, 1);  // a later start of the game: app-open cards may come
  RestartServices();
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

// One card each time the player comes back, at most: the very first start of the game shows none,
// and a second return within ten minutes of the last card none either.
TEST_F(TimedAdTest, AnAppOpenCardComesAtMostOnceInTenMinutesAndNeverInTheFirstStart) {
  auto comeBack = [&] {
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    Frames(2);
    const bool shown = card() != nullptr;
    if (shown) {
      Seconds(LocalAdKit::kAppOpenSeconds + 0.2f);
      card()->Close();
      Frames(1);
    }
    return shown;
  };
  EXPECT_EQ(GetPrefs().GetInt(keys::kStartedBefore), 1) << "the first start is remembered";
  EXPECT_FALSE(comeBack()) << "the very first start of the game";
  Seconds(601);
  EXPECT_FALSE(comeBack()) << "still the very first start";

  RestartServices();  // the next start of the game
  EXPECT_TRUE(comeBack());
  Seconds(3.5f);
  EXPECT_FALSE(comeBack()) << "3.5 s after the last card";
  Seconds(LocalAdKit::kAppOpenEverySeconds - 60);
  EXPECT_FALSE(comeBack()) << "nine minutes after it";
  Seconds(60);
  EXPECT_TRUE(comeBack()) << "ten minutes after it";
  EXPECT_FALSE(comeBack());
}

// A card asked for while a finger is down waits for the finger to lift with nothing of it on the
// screen: no darkening, and the game still takes the finger (no dialog is up).
TEST_F(TimedAdTest, ACardWaitingForTheFingerShowsNothingUntilItOpens) {
  Input& input = engine.Module<Input>();
  input.FingerDown(0, {360, 640});
  Frames(1);
  kit().ShowInterstitial();
  Frames(3);
  ASSERT_NE(card(), nullptr);
  EXPECT_FALSE(card()->opened());
  for (const char* part : {"Backdrop", "Content"})
    EXPECT_FALSE(card()->node()->Find(part)->activeInHierarchy()) << part;
  EXPECT_FALSE(AppController::IsDialog);

  input.FingerUp(0, {360, 640});
  Frames(2);
  EXPECT_TRUE(card()->opened());
  for (const char* part : {"Backdrop", "Content"})
    EXPECT_TRUE(card()->node()->Find(part)->activeInHierarchy()) << part;
  EXPECT_TRUE(AppController::IsDialog) << "the open card holds the game";
  Seconds(LocalAdKit::kInterstitialSeconds + 0.2f);
  card()->Close();
  Frames(2);
  EXPECT_FALSE(AppController::IsDialog);
}

// A house card never invites the player to the screen they are on: inside free style it shows the
// special looks.
TEST(HouseOffers, TheCardNeverInvitesToTheScreenThePlayerIsOn) {
  for (std::string_view scene :
       {"", "03 ScreenSelection", "05 MatchingPlay", "06 FreeHand", "11 SpecialSelection", "12 Gallery"}) {
    SCOPED_TRACE(scene);
    const HouseOffer& offer = HouseOfferFor(scene);
    EXPECT_NE(offer.scene, scene);
    EXPECT_FALSE(offer.title.empty());
    EXPECT_FALSE(offer.picture.empty());
  }
  EXPECT_EQ(HouseOfferFor("06 FreeHand").title, "New: Special Looks");
  EXPECT_EQ(HouseOfferFor("11 SpecialSelection").title, "New: Free Style");
}

}  // namespace
}  // namespace lip::test
