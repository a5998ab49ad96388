// The daily calendar: which day can be claimed when, what a claim stores, the countdown, and the
// calendar scene as the player meets it.
#include <string>

#include "platform/core/log.h"
#include "platform/device/application_events.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "rewards_fixture.h"

namespace lip::test {
namespace {

// Runs a calendar on a bare node, with no scene around it. A test sets the preference keys and the
// clock first and makes the calendar afterwards, because the calendar reads both in its first
// frame.
class CalendarTest : public RewardsTest {
 protected:
  DailyRewards* MakeCalendar() {
    Node* n = engine.CreateNode("Calendar");
    // The node stays inactive while the component is added, so isSingleton is already false when
    // activation brings the calendar to life.
    n->SetActive(false);  // a calendar of this scene only: not kept across scenes
    auto* calendar = n->AddComponent<DailyRewards>();
    calendar->isSingleton = false;
    n->SetActive(true);
    Frames(1);  // first run: the calendar reads the clock and its keys
    return calendar;
  }
  // The calendar as a new start of the game at the clock's time.
  DailyRewards* Reopen(DailyRewards* old) {
    // The stored keys outlive the destroyed node, so the new calendar has to work from what the
    // claim saved. The old pointer is dead after this; callers go on with the returned one.
    engine.Destroy(old->node());
    Frames(1);
    return MakeCalendar();
  }
  // The same instant the fixture's clock starts at, so Start() plus a duration reads as time since
  // the first claim.
  DateTime Start() const { return *ParseRoundTrip("2026-03-01T09:00:00.0000000+01:00"); }
};

TEST_F(CalendarTest, AFirstClaimStoresDayOneItsTimeAndItsCoinsAndTheCountdownStartsAtADay) {
  DailyRewards* calendar = MakeCalendar();
  ASSERT_EQ(calendar->rewards.size(), 7u);
  EXPECT_EQ(calendar->availableReward, 1);

  calendar->ClaimPrize();
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1);
  EXPECT_EQ(GetPrefs().GetString(keys::kLastRewardTime), "2026-03-01T09:00:00.0000000+01:00");
  EXPECT_EQ(GetPrefs().GetInt(keys::kDebugTime), 0);
  // Reading 0 does not tell a stored zero from an absent key, so this checks that the claim wrote
  // the offset.
  EXPECT_TRUE(GetPrefs().HasKey(keys::kDebugTime));
  EXPECT_EQ(Total(), 100);
  EXPECT_EQ(CoinAdding::coinAdding, 100);
  EXPECT_EQ(calendar->availableReward, 0);
  EXPECT_EQ(calendar->GetFormattedTime(), "24:00:00");
  // The fixed clock does not move here: the second comes off through the time passed to Tick.
  calendar->Tick(1.0f);
  EXPECT_EQ(calendar->GetFormattedTime(), "23:59:59");
}

TEST_F(CalendarTest, TheDayThatCanBeClaimedFollowsTheHoursSinceTheLastClaim) {
  struct Case {
    int lastDay;
    double hours;
    int available;
  };
  // The cases lie on both sides of the limits: 23 h gives nothing, 25 to 47.9 h give the next day,
  // 49 h and ten days start again at day one. Day 7 after 25 h also gives 1, because the calendar
  // has seven days and wraps round.
  for (const Case& c : {Case{1, 23.0, 0}, Case{1, 25.0, 2}, Case{1, 30.0, 2}, Case{3, 47.9, 4},
                        Case{1, 49.0, 1}, Case{7, 25.0, 1}, Case{6, 26.0, 7}, Case{2, 24 * 10.0, 1}}) {
    SCOPED_TRACE(testing::Message() << "day " << c.lastDay << ", " << c.hours << " h");
    GetPrefs().SetInt(keys::kLastReward, c.lastDay);
    GetPrefs().SetString(keys::kLastRewardTime, FormatRoundTrip(Start()));
    clock->Set(Start() + Duration::FromSeconds(c.hours * 3600));
    DailyRewards* calendar = MakeCalendar();
    EXPECT_EQ(calendar->availableReward, c.available);
    // Day one comes up after a lapse and after a full round; in both cases the calendar must have
    // forgotten the last day.
    if (c.available == 1) {
      EXPECT_EQ(calendar->lastReward, 0);
    }
    // Without this the calendars of earlier cases would still be running beside the next one.
    engine.Destroy(calendar->node());
    Frames(1);
  }
}

TEST_F(CalendarTest, ClaimsOnDayOneThenRefusedAt23HoursDayTwoAt25AndDayOneAgainAfter49) {
  DailyRewards* calendar = MakeCalendar();
  calendar->ClaimPrize();
  clock->Set(Start() + Duration::FromHours(23));
  calendar = Reopen(calendar);
  LogCapture log;
  calendar->ClaimPrize();
  EXPECT_TRUE(log.Contains("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(Total(), 100);
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1);

  clock->Set(Start() + Duration::FromHours(25));
  calendar = Reopen(calendar);
  ASSERT_EQ(calendar->availableReward, 2);
  calendar->ClaimPrize();
  // Day two pays 150 on top of the first 100.
  EXPECT_EQ(Total(), 250);
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 2);

  // The hours count from the latest claim, made at 25 h, so the clock goes to 74 h to be 49 h past
  // it.
  clock->Set(Start() + Duration::FromHours(25 + 49));
  calendar = Reopen(calendar);
  EXPECT_EQ(calendar->availableReward, 1);
  calendar->ClaimPrize();
  EXPECT_EQ(Total(), 350);
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1);
}

TEST_F(CalendarTest, AClockSetBackGivesNothingUntilADayAfterTheClaimAndTheCountdownNeverPassesADay) {
  DailyRewards* calendar = MakeCalendar();
  calendar->ClaimPrize();
  // At one hour before the claim, a plain 24 h minus the elapsed time would show 25 hours; the
  // countdown has to stop at 24.
  for (int back : {1, 30, 24 * 5}) {
    SCOPED_TRACE(back);
    clock->Set(Start() - Duration::FromHours(back));
    calendar = Reopen(calendar);
    EXPECT_EQ(calendar->availableReward, 0);
    EXPECT_EQ(calendar->GetFormattedTime(), "24:00:00");
  }
  // Exactly 24 h is enough. Getting day two also shows that the reopenings left the stored claim
  // time alone: had it moved back with the clock, the gap would be over 48 h and day one would
  // come up.
  clock->Set(Start() + Duration::FromHours(24));
  calendar = Reopen(calendar);
  EXPECT_EQ(calendar->availableReward, 2);
}

TEST_F(CalendarTest, AStoredClaimTimeThatIsNoDateCountsAsALongAbsenceAndTheNextClaimMendsIt) {
  GetPrefs().SetInt(keys::kLastReward, 4);
  GetPrefs().SetString(keys::kLastRewardTime, "last tuesday");
  // The capture opens before the calendar is made, since the bad text is read and logged in the
  // first frame.
  LogCapture log;
  DailyRewards* calendar = MakeCalendar();
  EXPECT_EQ(log.Count("is not a date"), 1u);
  // The stored day 4 does not carry on to day 5, because without a readable time the streak is
  // treated as broken.
  EXPECT_EQ(calendar->availableReward, 1);
  calendar->ClaimPrize();
  EXPECT_EQ(GetPrefs().GetString(keys::kLastRewardTime), "2026-03-01T09:00:00.0000000+01:00");
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1);
  EXPECT_EQ(Total(), 100);
}

TEST_F(CalendarTest, TheDeveloperOffsetIsStoredInHoursAndMovesTheCalendarsClock) {
  GetPrefs().SetInt(keys::kDebugTime, 30);
  GetPrefs().SetInt(keys::kLastReward, 1);
  GetPrefs().SetString(keys::kLastRewardTime, FormatRoundTrip(Start()));
  DailyRewards* calendar = MakeCalendar();
  EXPECT_EQ(calendar->availableReward, 2);  // 0 h on the clock, 30 h with the offset
  calendar->ClaimPrize();
  EXPECT_EQ(GetPrefs().GetInt(keys::kDebugTime), 30);
  // The claim time is saved with the offset included, 30 h past the device clock, so it compares
  // correctly with later readings that add the same offset.
  EXPECT_EQ(GetPrefs().GetString(keys::kLastRewardTime), FormatRoundTrip(Start() + Duration::FromHours(30)));

  calendar->Reset();
  for (auto key : {keys::kLastReward, keys::kLastRewardTime, keys::kDebugTime})
    EXPECT_FALSE(GetPrefs().HasKey(key));
}

TEST_F(CalendarTest, ComingBackFromTheBackgroundReadsTheDeviceClockAgain) {
  DailyRewards* calendar = MakeCalendar();
  calendar->ClaimPrize();
  Application& app = engine.Module<Application>();
  app.SetPaused(true);
  clock->Set(Start() + Duration::FromHours(26));
  app.SetPaused(false);
  // No frame runs and no calendar is reopened after the resume, so the same object must have
  // updated itself in the resume call.
  EXPECT_EQ(calendar->availableReward, 2);
}

// ---- The calendar scene -------------------------------------------------------------------------

class CalendarSceneTest : public CalendarTest {
 protected:
  // The base set-up comes first: it sets the content root and installs the named-only scenes,
  // which the real catalog then replaces.
  void SetUp() override {
    CalendarTest::SetUp();
    GetTemplates().Clear();
    engine.SetSceneCatalog(ContentSceneCatalog::Load());
  }
  void Enter() {
    engine.LoadScene("01 DailyReward");
    Frames(2);
  }
  // A missing node fails the test with its path, and TextOf then returns an empty string instead
  // of following the null.
  Node* Find(std::string_view path) {
    Node* n = engine.FindNode(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  std::string TextOf(std::string_view path) {
    Node* n = Find(path);
    Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  DailyRewardsInterface* Screen() { return Find("Calendar")->GetComponent<DailyRewardsInterface>(); }
};

TEST_F(CalendarSceneTest, ADayToClaimShowsSevenTilesAndTheClaimPaysThroughTheCoinRunThenLeaves) {
  Enter();
  ASSERT_EQ(engine.activeSceneName(), "01 DailyReward");
  DailyRewardsInterface* screen = Screen();
  ASSERT_EQ(screen->dailyRewardsUI.size(), 7u);
  EXPECT_EQ(screen->dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
  EXPECT_EQ(screen->dailyRewardsUI[6]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
  EXPECT_EQ(TextOf("Canvas/Panel/Viewport/Group/Tile/Day"), "Day 1");
  EXPECT_TRUE(Find("Canvas/Panel/Claim")->activeInHierarchy());
  EXPECT_FALSE(Find("Canvas/Panel/Close")->activeInHierarchy());
  EXPECT_EQ(TextOf("Canvas/Panel/TimeDue"), "You can claim your reward!");
#ifdef NDEBUG
  EXPECT_FALSE(Find("Canvas/Debug")->activeInHierarchy());  // the developer panel is for debug builds
#else
  EXPECT_TRUE(Find("Canvas/Debug")->activeInHierarchy());
#endif

  Find("Canvas/Panel/Claim")->GetComponent<Button>()->Click();
  // The coins are in the store as soon as the click returns, before any frame of the coin run.
  EXPECT_EQ(Total(), 100);
  Frames(1);
  // One frame takes a sixtieth of a second off 24 hours, and the display drops the fraction, hence
  // 23:59:59.
  EXPECT_EQ(TextOf("Canvas/Panel/TimeDue"), "Come back in 23:59:59 for your next reward");
  EXPECT_TRUE(Find("Canvas/Panel/Message")->activeInHierarchy());
  EXPECT_EQ(TextOf("Canvas/Panel/Message/Text"), "You got 100 Coins!");
  EXPECT_EQ(screen->dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);
  EXPECT_FALSE(Find("Canvas/Panel/Claim")->activeInHierarchy());
  Seconds(2.1f);
  EXPECT_EQ(TextOf("Canvas/Panel/Wallet/Count"), "100");
  EXPECT_TRUE(Find("Canvas/Panel/VideoOffer")->activeInHierarchy());
  Seconds(2.0f);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  // Still 100 after the run has ended: the flying coins show the payment and do not add it a
  // second time.
  EXPECT_EQ(Total(), 100);
}

TEST_F(CalendarSceneTest, NothingToClaimHandsOverToTheMainSelectionAtOnce) {
  GetPrefs().SetInt(keys::kLastReward, 2);
  GetPrefs().SetString(keys::kLastRewardTime, FormatRoundTrip(Start() - Duration::FromHours(3)));
  engine.LoadScene("01 DailyReward");
  // Enter() would run two frames and hide the step in between: the first frame brings the calendar
  // scene up, the second leaves it.
  Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "01 DailyReward");
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(CalendarSceneTest, ALaterDayShowsTheLaterRowsAndTheClaimedDays) {
  GetPrefs().SetInt(keys::kLastReward, 5);
  GetPrefs().SetString(keys::kLastRewardTime, FormatRoundTrip(Start() - Duration::FromHours(25)));
  Enter();
  DailyRewardsInterface* screen = Screen();
  ASSERT_EQ(screen->dailyRewardsUI.size(), 7u);
  // Tiles count from 0, so index 4 is day five, the last one claimed, and index 5 is day six.
  EXPECT_EQ(screen->dailyRewardsUI[4]->state, DailyRewardState::CLAIMED);
  EXPECT_EQ(screen->dailyRewardsUI[5]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
  // The group's top edge is 401 above the viewport's top: rows three and four show.
  Node* group = Find("Canvas/Panel/Viewport/Group");
  // Positions are measured from the viewport's centre, so half its height is its top edge.
  const float viewportTop = group->parent()->size().y / 2;
  EXPECT_FLOAT_EQ(group->localPosition().y, viewportTop + 401);
  // Of the 411 units the group is taller than the viewport, 401 lie above it, which leaves 10
  // below its bottom edge.
  EXPECT_FLOAT_EQ(group->size().y, group->parent()->size().y + 411);

  Find("Canvas/Panel/Claim")->GetComponent<Button>()->Click();
  // The earlier days were set through the keys and paid nothing, so the whole total is day six's
  // reward.
  EXPECT_EQ(Total(), 400);
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 6);
}

TEST_F(CalendarSceneTest, ADayOfNoCoinsSaysWhatWasGotAndPaysNothing) {
  engine.LoadScene("01 DailyReward");
  Frames(1);
  // The amount is changed once the first frame has filled the calendar and before the claim reads
  // it.
  Screen()->dailyRewards->rewards[0].reward = 0;
  Frames(1);
  Find("Canvas/Panel/Claim")->GetComponent<Button>()->Click();
  // A zero amount is left out of the message, where 100 would read "You got 100 Coins!".
  EXPECT_EQ(TextOf("Canvas/Panel/Message/Text"), "You got Coins!");
  EXPECT_EQ(Total(), 0);
  // The day still counts as claimed, so an empty reward does not hold up the calendar.
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1);
}

// The calendar is the whole screen: the reward message's OK leaves it up, the coins flying on into
// the wallet, until the coin run hands over to the main selection.
TEST_F(CalendarSceneTest, OkOnTheRewardMessageKeepsTheCalendarOnTheScreenUntilTheMainSelection) {
  Enter();
  Find("Canvas/Panel/Claim")->GetComponent<Button>()->Click();
  Seconds(0.5f);
  ASSERT_TRUE(Find("Canvas/Panel/Message")->activeInHierarchy());
  Find("Canvas/Panel/Message/Ok")->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_FALSE(Find("Canvas/Panel/Message")->activeInHierarchy());
  for (int i = 0; engine.activeSceneName() == "01 DailyReward"; ++i) {
    ASSERT_LT(i, 60) << "the coin run hands over within 4 s of the claim";
    EXPECT_TRUE(Find("Canvas")->activeInHierarchy()) << "blank screen " << i * 0.1f << " s after OK";
    EXPECT_TRUE(Find("Canvas/Panel/Close")->activeInHierarchy()) << "the player may leave at once";
    Seconds(0.1f);
  }
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  EXPECT_EQ(Total(), 100);
}

// ---- The gift on the main selection --------------------------------------------------------------

class DailyGiftTest : public CalendarSceneTest {
 protected:
  void EnterMainSelection() {
    GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us panel over it
    engine.LoadScene("03 ScreenSelection");
    Frames(1);
    Seconds(3.2f);  // the loading screen goes and shows the gift's hint, when there is one to show
  }
  bool Shown(std::string_view path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  bool HandShown() { return Shown("Canvas/GiftHint/Hand"); }
  void TapGift() {
    Find("Canvas/BottomBar/Gift")->GetComponent<Button>()->Click();
    Frames(1);
  }
};

TEST_F(DailyGiftTest, WithADayToClaimTheHandPointsAtTheGiftAndItOpensTheCalendar) {
  EnterMainSelection();
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(Shown("Canvas/GiftMessage"));
  TapGift();
  EXPECT_EQ(engine.activeSceneName(), "01 DailyReward");
}

TEST_F(DailyGiftTest, WithNothingToClaimNoHandAndATapSaysWhenTheNextRewardComes) {
  GetPrefs().SetInt(keys::kLastReward, 1);
  GetPrefs().SetString(keys::kLastRewardTime, FormatRoundTrip(Start() - Duration::FromHours(3)));
  EnterMainSelection();
  EXPECT_TRUE(Shown("Canvas/GiftHint")) << "the loading screen has handed over";
  EXPECT_FALSE(HandShown());
  TapGift();
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  Node* message = Find("Canvas/GiftMessage");
  ASSERT_TRUE(message && message->activeInHierarchy());
  const std::string text = message->GetComponentInChildren<Text>()->text;
  EXPECT_EQ(text.rfind("Come back in 20:59:5", 0), 0u) << text;
  EXPECT_NE(text.find(" for your next reward"), std::string::npos) << text;
  Seconds(3.1f);
  EXPECT_FALSE(message->activeInHierarchy()) << "the message goes by itself";
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  EXPECT_EQ(GetPrefs().GetInt(keys::kLastReward), 1) << "nothing claimed";
}

TEST_F(DailyGiftTest, TheHandComesBackWhenTheNextDayIsDue) {
  GetPrefs().SetInt(keys::kLastReward, 1);
  GetPrefs().SetString(keys::kLastRewardTime,
                       FormatRoundTrip(Start() - Duration::FromHours(24) + Duration::FromMinutes(1)));
  EnterMainSelection();
  EXPECT_FALSE(HandShown());
  TapGift();
  EXPECT_TRUE(Find("Canvas/GiftMessage")->activeInHierarchy());
  Seconds(60);
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(Shown("Canvas/GiftMessage"));
  TapGift();
  EXPECT_EQ(engine.activeSceneName(), "01 DailyReward");
}

}  // namespace
}  // namespace lip::test
