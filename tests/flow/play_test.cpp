// The navigation buttons: which scene each operation loads, after which delay, with which event,
// and which of them a dialog blocks.
#include "flow/play.h"

#include "flow_fixture.h"
#include "platform/core/component_type.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

class PlayTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    engine.LoadSceneNow("03 ScreenSelection");
    button = engine.CreateNode("Button");
    play = button->AddComponent<Play>();
  }
  Node* button = nullptr;
  Play* play = nullptr;
};

struct SwitchCase {
  const char* op;
  int t;
  const char* event;  // "" for none
  bool videoAdCall;
};

TEST_F(PlayTest, SceneSwitchesReportLoadAfterTheClickAndAskTheNextStartToKeepItsOverlay) {
  const SwitchCase cases[] = {
      {"MainToMiniSelection", 4, "Selection_MatchThis", false},
      {"MainToMiniSelection", 11, "Selection_Special", false},
      {"MainToMiniSelection", 6, "", false},
      {"LevelSwitch", 6, "Selection_FreeStyle", false},
      {"LevelSwitch", 4, "", false},
      {"FreeStyleHome", 6, "FreeStyle_Restart", true},
      {"FreeStyleHome", 3, "FreeStyle_Home", true},
      {"FreeStyleHome", 5, "", true},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.t));
    engine.LoadSceneNow("03 ScreenSelection");
    button = engine.CreateNode("Button");
    play = button->AddComponent<Play>();
    GetAnalytics().Clear();
    AppController::VideoAdCall = false;
    AppController::IsDialog = true;  // none of these three asks the dialog flag

    ASSERT_TRUE(CallOperation(*play, c.op, c.t));
    EXPECT_EQ(GetAnalytics().events(),
              c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_EQ(AppController::VideoAdCall, c.videoAdCall);
    Frames(1);  // 1/60 s: the 0.025 s delay has not passed yet
    EXPECT_EQ(engine.activeSceneIndex(), 3);
    Frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), c.t);
    AppController::IsDialog = false;
  }
}

TEST_F(PlayTest, HomeFromASpecialLevelReturnsToItsSelectionWithItsEvent) {
  CasualSelect::SpecialOrMatching = "Special";
  CasualSelect::SceneWhereYouGo = "11 SpecialSelection";
  engine.LoadSceneNow("05 MatchingPlay");
  Node* home = engine.CreateNode("home");
  Play* p = home->AddComponent<Play>();

  AppController::IsDialog = true;
  p->home();
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  EXPECT_TRUE(GetAnalytics().events().empty());

  AppController::IsDialog = false;
  CallOperation(*p, "home");
  EXPECT_TRUE(AppController::VideoAdCall);
  EXPECT_EQ(GetAnalytics().events(), std::vector<std::string>{"Special_Home"});
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "11 SpecialSelection");
}

TEST_F(PlayTest, HomeOutsideALevelContextSendsNoEvent) {
  CasualSelect::SceneWhereYouGo = "04 ScreenSelection 1";
  play->home();
  Frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 4);
  EXPECT_TRUE(GetAnalytics().events().empty());
}

TEST_F(PlayTest, MiniToMainSelectionReportsEvenUnderADialogButOnlyLoadsWithout) {
  engine.LoadSceneNow("11 SpecialSelection");
  Play* p = engine.CreateNode("back")->AddComponent<Play>();
  AppController::IsDialog = true;
  p->MiniToMainSelection();
  Frames(1);
  EXPECT_EQ(GetAnalytics().events(), std::vector<std::string>{"Special_Home"});
  EXPECT_EQ(engine.activeSceneIndex(), 11);
  EXPECT_FALSE(AppController::VideoAdCall);

  AppController::IsDialog = false;
  p->MiniToMainSelection();
  EXPECT_TRUE(AppController::VideoAdCall);
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(PlayTest, PlayBtnLoadsTheMainSelectionOneSecondLaterUnlessADialogIsOpen) {
  engine.LoadSceneNow("01 DailyReward");
  Play* p = engine.CreateNode("play")->AddComponent<Play>();
  AppController::IsDialog = true;
  p->PlayBtn(nullptr);
  Seconds(1.5f);
  EXPECT_EQ(engine.activeSceneIndex(), 1);

  AppController::IsDialog = false;
  CallOperation(*p, "PlayBtn", Handle<Node>());
  Seconds(0.9f);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  Seconds(0.2f);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(PlayTest, Home1LoadsItsIndexOnlyWithoutADialog) {
  AppController::IsDialog = true;
  play->home1(6);
  Frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  AppController::IsDialog = false;
  play->home1(6);
  Frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 6);
}

TEST_F(PlayTest, AnalyticsOnlyOperations) {
  play->SelectionHomeEvent("Galaxy");
  play->LogEvent("OpenedShop");
  EXPECT_EQ(GetAnalytics().events(), (std::vector<std::string>{"Galaxy_Home", "OpenedShop"}));
}

TEST_F(PlayTest, PrivacyShowsTheConsentViewUntilConsentThenThePolicyView) {
  Node* consent = engine.CreateNode("Consent");
  Node* policy = engine.CreateNode("Policy");
  consent->SetActive(false);
  policy->SetActive(false);
  play->Privacy1 = policy;

  play->Privacy(consent);
  EXPECT_TRUE(consent->activeSelf());
  EXPECT_FALSE(policy->activeSelf());

  consent->SetActive(false);
  GetPrefs().SetInt(keys::kPrivacy, 1);
  AppController::IsDialog = true;
  play->Privacy(consent);
  EXPECT_FALSE(policy->activeSelf());
  AppController::IsDialog = false;
  play->Privacy(consent);
  EXPECT_TRUE(policy->activeSelf());
  EXPECT_FALSE(consent->activeSelf());
}

TEST_F(PlayTest, LevelSelectingHidesTheButtonAndSlidesBothPanels) {
  Node* first = engine.CreateNode("First");
  Node* second = engine.CreateNode("Second");
  first->SetPosition({-7, 1, 0});
  second->SetPosition({0, 2, 0});
  play->Privacy1 = first;
  play->LevelPos = 7;

  CallOperation(*play, "LevelSelecting1", Handle<Node>(second));
  EXPECT_FALSE(button->activeSelf());
  Seconds(0.25f);
  EXPECT_GT(first->position().x, -7.0f);
  EXPECT_LT(first->position().x, 0.4f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(first->position().x, 0.4f);
  EXPECT_FLOAT_EQ(second->position().x, 7.0f);
  EXPECT_FLOAT_EQ(first->position().y, 1.0f);  // only x moves
}

TEST_F(PlayTest, FreeStyleEntryDropsItsTwoLockMarksOnceForGood) {
  Node* entry = engine.CreateNode("FreeStyle");
  entry->SetActive(false);
  for (const char* name : {"Label", "Lock", "LockShade", "Badge"}) entry->AddChild(name);
  entry->AddComponent<Play>()->FreeScene = true;

  entry->SetActive(true);
  Frames(1);
  ASSERT_EQ(entry->childCount(), 2u);
  EXPECT_EQ(entry->child(0)->name(), "Label");
  EXPECT_EQ(entry->child(1)->name(), "Badge");

  entry->SetActive(false);
  entry->SetActive(true);
  Frames(1);
  EXPECT_EQ(entry->childCount(), 2u);
}

TEST_F(PlayTest, MoreGameOpensTheDeveloperPageOnlyWithoutADialog) {
  size_t before = GetDevice().openedUrls().size();
  AppController::IsDialog = true;
  play->MoreGame();
  EXPECT_EQ(GetDevice().openedUrls().size(), before);
  AppController::IsDialog = false;
  play->MoreGame();
  ASSERT_EQ(GetDevice().openedUrls().size(), before + 1);
  EXPECT_EQ(GetDevice().openedUrls().back(), "https://lipstudio.example/developer");
}

}  // namespace
}  // namespace lip::test
