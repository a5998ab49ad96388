// Rewarded videos from the offer to the reward, on the game's local ad kit: the card's countdown
// earns the reward, an early close or a scene change earns nothing, the fill of the remote values
// and the device's reachability pick the dialogs, and sound is off while the card is up.
#include <gtest/gtest.h>

#include "rewards/coin_adding.h"
#include "services_fixture.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

// A test makes an offer, calls WatchRewardedVideo and runs frames until the kit's card is up, then
// ends the card by its countdown, by Skip or by a scene change. The outcome is read from the
// preferences, the listener volume, the dialogs and the active scene. AppController's static
// fields tell the reward what to pay, so they are set before the video is watched.
class RewardedVideoTest : public ServicesTest {
 protected:
  // A locked palette item: its reward stores the unlock key and hides its lock.
  RewardedVideoAdCaller* LockedItem() {
    // Path and name joined give the preference key that Unlocked reads, so the two must change
    // together.
    AppController::myPath = "GamePlay/nail paints/Glitter/";
    AppController::myName = "g7";
    return Offer("g7");
  }
  int Unlocked() { return GetPrefs().GetInt("GamePlay/nail paints/Glitter/g7"); }
};

TEST_F(RewardedVideoTest, TheRewardComesWhenTheCountdownEndsWithTheSoundOffMeanwhile) {
  RewardedVideoAdCaller* item = LockedItem();
  item->WatchRewardedVideo();
  Frames(2);
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(card()->opened());
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_TRUE(AppController::IsDialog);

  // Stops half a second short; the 0.6 seconds that follow carry the card about 0.1 past its end.
  Seconds(LocalAdKit::kRewardedSeconds - 0.5f);
  EXPECT_EQ(Unlocked(), 0) << "no reward before the countdown ends";
  Seconds(0.6f);
  EXPECT_EQ(Unlocked(), 1);
  // Child 0 is the lock icon that Offer adds.
  EXPECT_FALSE(item->node()->child(0)->activeSelf());
  EXPECT_EQ(AudioListener::volume(), 0) << "the card is still up";

  // Close works now that the countdown is over. The reward was paid before it, while sound and
  // IsDialog come back only with the close.
  card()->Close();
  Frames(1);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(AppController::IsDialog);
}

TEST_F(RewardedVideoTest, ClosedEarlyOrWithItsSceneTheCardPaysNothing) {
  RewardedVideoAdCaller* item = LockedItem();
  item->WatchRewardedVideo();
  Frames(2);
  card()->Close();  // the close button is not there yet
  ASSERT_NE(card(), nullptr);
  card()->Skip();
  Frames(1);
  EXPECT_EQ(card(), nullptr);
  // Waits longer than a whole countdown, to show that a skipped card does not pay late.
  Seconds(LocalAdKit::kRewardedSeconds + 1);
  EXPECT_EQ(Unlocked(), 0);
  EXPECT_EQ(AudioListener::volume(), 1);

  // The scene goes while the card is up: the card goes with it, closed, and pays nothing.
  item->WatchRewardedVideo();
  // The same offer opens a second card, so an early close does not use it up.
  Frames(2);
  ASSERT_NE(card(), nullptr);
  engine.LoadScene("06 FreeHand");
  Frames(1);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(AudioListener::volume(), 1);
  Seconds(LocalAdKit::kRewardedSeconds + 1);
  EXPECT_EQ(Unlocked(), 0);
}

TEST_F(RewardedVideoTest, SoundSwitchedOffStaysOffAfterTheAd) {
  AppController::isSound = false;
  LockedItem()->WatchRewardedVideo();
  Frames(2);
  card()->Skip();
  Frames(1);
  // Closing the card brings back the player's own sound setting, not a fixed volume of 1.
  EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(RewardedVideoTest, NoCardOpensWhileAFingerIsDown) {
  Input& input = engine.Module<Input>();
  input.FingerDown(0, {10, 10});
  Frames(1);
  LockedItem()->WatchRewardedVideo();
  Seconds(1);
  ASSERT_NE(card(), nullptr);
  // The card exists but waits for the finger to lift. The sound goes off when a card opens, not
  // when it is made, so the volume is still 1.
  EXPECT_FALSE(card()->opened());
  EXPECT_EQ(AudioListener::volume(), 1);
  input.FingerUp(0, {10, 10});
  Frames(3);
  EXPECT_TRUE(card()->opened());
}

TEST_F(RewardedVideoTest, ARewardEventRaisedTwiceForOneVideoPaysOnce) {
  AppController::folderlevelName = "galaxy/galaxy";
  AppController::currentLevelSelected = 3;
  GetPrefs().SetInt("galaxy/galaxy", 3);
  RewardedVideoAdCaller* skip = Offer("Skip");
  skip->skip = true;
  skip->WatchRewardedVideo();
  Frames(2);
  // Raised by hand, without waiting for the countdown. The first event moves level 3 to 4; a
  // second payment would make it 5.
  kit().OnRewardedVideoCompleted.Raise();
  kit().OnRewardedVideoCompleted.Raise();
  EXPECT_EQ(GetPrefs().GetInt("galaxy/galaxy"), 4);
  EXPECT_EQ(AppController::currentLevelSelected, 4);
}

// Every way the kit can answer, from the remote values and the device.
TEST_F(RewardedVideoTest, FillAndReachabilityChooseTheDialog) {
  struct Case {
    const char* name;
    AdFill fill;
    bool online;
    int memoryMb;
    bool card, noVideo, noInternet;
  };
  // Being offline wins over a loaded video. Memory changes nothing: the 512 MB rows end like the
  // 4096 MB rows with the same fill.
  const Case cases[] = {
      {"loaded", AdFill::kLoaded, true, 4096, true, false, false},
      {"no fill", AdFill::kNone, true, 4096, false, true, false},
      {"slow, not loaded yet", AdFill::kSlow, true, 4096, false, true, false},
      {"offline", AdFill::kLoaded, false, 4096, false, false, true},
      {"little memory, loaded", AdFill::kLoaded, true, 512, true, false, false},
      {"little memory, no fill", AdFill::kNone, true, 512, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetAdTestValues() = {c.fill, 30};
    // Loading starts with a new kit, so the ad values must be set before this. With 30 seconds to
    // load, the slow row is still empty when its video is asked for.
    RestartServices();
    GetDevice().SetReachability(c.online ? Reachability::kViaLocalNetwork : Reachability::kNotReachable);
    AdsDefination::deviceMemory = static_cast<float>(c.memoryMb);
    // The dialogs live through all the rows, so one left open by the row before would pass for
    // this row's answer.
    refs->NoVideo->SetActive(false);
    refs->NoInternet->SetActive(false);
    refs->VideoConformiation->SetActive(true);
    Offer("item")->WatchRewardedVideo();
    Frames(2);
    EXPECT_EQ(card() != nullptr, c.card);
    EXPECT_EQ(DialogShown(refs->NoVideo), c.noVideo);
    EXPECT_EQ(DialogShown(refs->NoInternet), c.noInternet);
    // A card left up would still be there for the next row's check.
    if (card()) card()->Skip();
    Frames(1);
  }
}

TEST_F(RewardedVideoTest, ASlowFillIsThereOnceItHasLoaded) {
  GetAdTestValues() = {AdFill::kSlow, 3};
  RestartServices();
  EXPECT_FALSE(kit().IsRewardedVideoAvaialable());
  Seconds(3.1f);
  EXPECT_TRUE(kit().IsRewardedVideoAvaialable());
}

TEST_F(RewardedVideoTest, TheCoinDialogStandsAsideAndComesBackWhenTheNoInternetDialogCloses) {
  GetDevice().SetReachability(Reachability::kNotReachable);
  Node* dialog = engine.CreateNode("CoinDialog");
  RewardedVideoAdCaller* video = Offer("Video");
  video->HomeDialog = true;
  video->homeDialog = dialog;
  // The count is static and may carry over from other tests, so it is compared with its value
  // before the video.
  const int coinsBefore = CoinAdding::coinAdding;
  video->WatchRewardedVideo();
  EXPECT_TRUE(DialogShown(refs->NoInternet));
  // The dialog is moved sideways, not switched off; closing the other dialog puts it back at x 0.
  EXPECT_FLOAT_EQ(dialog->position().x, RewardedVideoAdCaller::kAsideX);
  EXPECT_EQ(CoinAdding::coinAdding, coinsBefore) << "no video was asked for";
  refs->ClosedGameObj();
  EXPECT_FALSE(DialogShown(refs->NoInternet));
  EXPECT_FLOAT_EQ(dialog->position().x, 0);
}

// A video closed before its reward is a cancelled offer: the level-complete dialog that stood aside
// comes back to where it stood.
TEST_F(RewardedVideoTest, ACoinDialogsVideoSkippedBeforeItsRewardBringsTheDialogBack) {
  Node* dialog = engine.CreateNode("CoinDialog");
  dialog->SetPosition({0, 120, 0});
  RewardedVideoAdCaller* video = Offer("Video");
  video->HomeDialog = true;
  video->homeDialog = dialog;
  video->WatchRewardedVideo();
  Frames(2);
  ASSERT_NE(card(), nullptr);
  EXPECT_FLOAT_EQ(dialog->position().x, RewardedVideoAdCaller::kAsideX);
  card()->Skip();
  Frames(1);
  EXPECT_EQ(card(), nullptr);
  EXPECT_FLOAT_EQ(dialog->position().x, 0);
  EXPECT_FLOAT_EQ(dialog->position().y, 120);
}

// The skip offer moves on inside the folder, never past its last level, never in the specials.
TEST_F(RewardedVideoTest, SkipLevelMovesOnInsideItsFolderOnly) {
  struct Case {
    const char* folder;
    int level;
    const char* scene;
    int levelAfter;
  };
  // Level 16 moves to 17 and plays on. Level 17 stores 18 but keeps 17 selected and returns to the
  // selection, and special level 3 likewise stores 4 but stays at 3.
  const Case cases[] = {{"galaxy/galaxy", 16, "05 MatchingPlay", 17},
                        {"galaxy/galaxy", 17, "03 ScreenSelection", 17},
                        {"Special/Special", 3, "03 ScreenSelection", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.level));
    // The pass before ended in another scene, so the start scene and its dialogs are made anew.
    engine.LoadSceneNow("06 FreeHand");
    BuildDialogs();
    // Needed between rows: the first sends the event for level 17, and the second expects that
    // same event not to have been sent.
    GetAnalytics().Clear();
    AppController::folderlevelName = c.folder;
    AppController::currentLevelSelected = c.level;
    CasualSelect::ModeName = "Galaxy";
    GetPrefs().SetInt(c.folder, c.level);
    RewardedVideoAdCaller* skip = Offer("Skip");
    skip->skip = true;
    // Calls the payout directly, with no card or countdown.
    skip->VideoWatches();
    Frames(1);
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(GetPrefs().GetInt(c.folder), c.level + 1);
    EXPECT_EQ(AppController::currentLevelSelected, c.levelAfter);
    EXPECT_EQ(Sent("Matching_Galaxy_Level " + std::to_string(c.levelAfter)), c.levelAfter != c.level);
  }
}

}  // namespace
}  // namespace lip::test
