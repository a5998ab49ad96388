// The camera button: what the photo hides and shows, how the frame's buttons close it, and the
// level progression after no-thanks.
#include <gtest/gtest.h>

#include "ads/rewarded_video_ad_caller.h"
#include "match_fixture.h"
#include "photo/camera_click.h"
#include "photo/main_share.h"
#include "platform/device/pref_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/coin_adding.h"

namespace lip::test {
namespace {

// A small scene built by hand around the camera button. A test calls Build, then Photo or GetPhoto
// to reach the photo frame, then Select followed by CameraEnd or CameraEndMainShare to press one
// of its buttons, and Run to let delayed work happen. The level's state travels between those
// calls in the static fields of AppController and CasualSelect and in the prefs.
class CameraScene : public MatchTest {
 protected:
  // Must come before the other helpers, because it fills the pointers they use. It may run again
  // within one test; the members then point at the newest scene.
  void Build(bool freeHand) {
    Node* root = engine().CreateNode("Level");
    lips = root->AddChild("Lips");
    lips->AddChild("Layer 1")->AddComponent<SpriteRenderer>();
    face = lips->AddChild("Face");
    face->AddComponent<SpriteRenderer>();
    frame = root->AddChild("PhotoFrame");
    // The order matters: LipsHolder is the third child, and the photo test expects the lips under
    // child(2).
    for (const char* name : {"Shade", "Card", "LipsHolder", "CardOpen"})
      frame->AddChild(name)->AddComponent<Image>();
    // Hidden at first, so that an active frame later proves that the camera opened it.
    frame->SetActive(false);
    share = AddSharePanel(root);
    panel = share->node()->parent();
    strip = root->AddChild("BlackPatii");
    bars = root->AddChild("Bars");
    faceButton = root->AddChild("FaceButton");
    Node* cam = root->AddChild("Camera");
    icon = cam->AddComponent<Image>();
    camera = cam->AddComponent<CameraClick>();
    camera->freeHand = freeHand;
    camera->lips = lips;
    camera->ShowImage = frame;
    camera->share = panel;
    camera->bars = bars;
    camera->faceButton = faceButton;
    AppController::faceSelected = "1";
    engine().RunFrames(1);  // first runs: the share panel hides itself
  }

  // The capture records what the player would see at the moment of the picture.
  struct Seen {
    // Everything starts false, which is also what a hidden object reports, so taken is needed to
    // show that a capture ran at all.
    bool taken = false, icon = false, strip = false, bars = false;
  };
  // Swaps the screen capture for a callback that writes no picture and only notes visibility. The
  // nodes are read when the callback runs, so it sees what was hidden before the capture and
  // nothing that was changed after it.
  void RecordCapture() {
    photo::SetScreenCapture([this](const std::filesystem::path&) {
      seen.taken = true;
      // The icon shares its node with CameraClick, so its hiding shows in the Image component's
      // enabled flag, not in the node's active state.
      seen.icon = icon->enabled();
      seen.strip = strip->activeInHierarchy();
      seen.bars = bars->activeInHierarchy();
    });
  }
  // CameraEnd and CameraEndMainShare take no argument: they go by the event system's selection, so
  // setting it is how a test presses a button. Null means that nothing is selected.
  void Select(const char* name) {
    EventSystem::Get().SetSelected(name ? engine().FindNode(std::string("Level/SharePanel/") + name)
                                        : nullptr);
  }

  Node *lips = nullptr, *face = nullptr, *frame = nullptr, *panel = nullptr, *strip = nullptr,
       *bars = nullptr, *faceButton = nullptr;
  Image* icon = nullptr;
  CameraClick* camera = nullptr;
  MainShare* share = nullptr;
  Seen seen;
};

TEST_F(CameraScene, PhotoLeavesOutTheIconTheStripAndInFreeStyleTheBars) {
  for (bool freeHand : {false, true}) {
    SCOPED_TRACE(freeHand ? "free style" : "level");
    // Gives each mode a fresh fixture. GoogleTest still calls its own SetUp before the body and
    // TearDown after it, so both functions must bear being called twice in a row.
    SetUp();
    Build(freeHand);
    RecordCapture();
    camera->Photo();
    ASSERT_TRUE(seen.taken);
    EXPECT_FALSE(seen.icon);
    EXPECT_FALSE(seen.strip);
    EXPECT_EQ(seen.bars, !freeHand);
    // The face button goes the opposite way to the bars: a level photo turns it off, while free
    // style leaves it on.
    EXPECT_EQ(faceButton->activeSelf(), freeHand);
    // The frame opens 1.5 s of real time after the capture frame, whatever the time scale.
    engine().SetTimeScale(0);
    // 1.3 s is short of the opening and 1.3 + 0.4 = 1.7 s is past it, which brackets the 1.5 s
    // with 0.2 s to spare on either side.
    Run(1.3f);
    EXPECT_FALSE(frame->activeSelf());
    Run(0.4f);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    // The lips node itself moves into the holder, no copy is made. Its position and scale below
    // are therefore local to LipsHolder.
    EXPECT_EQ(lips->parent(), frame->child(2));
    EXPECT_FALSE(face->activeSelf());
    EXPECT_NEAR(lips->localPosition().x, 66.9f, 1e-4f);
    EXPECT_NEAR(lips->localScale().x, 0.5407434f, 1e-6f);
    EXPECT_EQ(share->lips.get(), lips);
    TearDown();
  }
}

TEST_F(CameraScene, FreeStylePhotoLeavesOnlyTheThirdButtonUsableAndItsPicturesAlone) {
  Build(true);
  SpriteRenderer* picture = panel->AddChild("Picture")->AddComponent<SpriteRenderer>();
  share->otherButtons.push_back(picture);
  camera->Photo();
  // Checked before any frame runs: Photo itself turns the three buttons off, and only the opening
  // of the frame gives the third one back.
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(share->otherButtons1[i]->enabled()) << i;
  Run(1.7f);
  ASSERT_TRUE(frame->activeSelf());
  EXPECT_FALSE(share->otherButtons1[0]->enabled());
  EXPECT_FALSE(share->otherButtons1[1]->enabled());
  EXPECT_TRUE(share->otherButtons1[2]->enabled());
  EXPECT_TRUE(picture->enabled()) << "nothing in the frame turns the panel's sprite renderers on again";
  EXPECT_FALSE(Sent("FreeStyleComplete")) << "free style outside its own scene sends no completion";
}

TEST_F(CameraScene, CompletionEventNamesTheMode) {
  Build(false);
  // With a mode set, the event is mode, LevelName and Complete joined by underscores. With the
  // mode empty it becomes SpecialMode and the selected level's number, even though LevelName still
  // holds the galaxy level.
  CasualSelect::SpecialOrMatching = "Matching";
  CasualSelect::LevelName = "galaxyLevel 3";
  camera->Photo();
  EXPECT_TRUE(Sent("Matching_galaxyLevel 3_Complete"));
  GetAnalytics().Clear();
  CasualSelect::SpecialOrMatching.clear();
  AppController::currentLevelSelected = 4;
  camera->Photo();
  EXPECT_TRUE(Sent("SpecialMode_Level 4_Complete"));
}

TEST_F(CameraScene, CameraEndWithNothingSelectedChangesNothing) {
  Build(false);
  AppController::folderlevelName = "galaxy/galaxy";
  frame->SetActive(true);
  panel->SetActive(true);
  // Frame, panel and icon are put in the state that a close would reverse, so any reaction to the
  // empty selection would show.
  icon->SetEnabled(false);
  Select(nullptr);
  camera->CameraEnd();
  camera->CameraEndMainShare();
  // Longer than the roughly one second that no-thanks waits before loading a scene, so a load that
  // was wrongly started would have appeared by now.
  Run(1.5f);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(icon->enabled());
  EXPECT_EQ(GetPrefs().GetInt("galaxy/galaxy"), 0);
  EXPECT_TRUE(loaded().empty());
}

TEST_F(CameraScene, CloseButtonReturnsToTheLevel) {
  Build(false);
  frame->SetActive(true);
  panel->SetActive(true);
  icon->SetEnabled(false);
  Select("cross");
  // This handler alone must leave the frame open for the close button; closing is the work of
  // CameraEnd.
  camera->CameraEndMainShare();
  EXPECT_TRUE(frame->activeSelf());
  camera->CameraEnd();
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(icon->enabled());
}

// One row of the no-thanks table. The folder is also the pref key that holds the progress, and
// nextLevel equals level where the player is sent to the selection screen instead of on to another
// level.
struct NoThanksCase {
  const char* folder;
  int level;
  int progress;  // stored before
  const char* scene;
  int nextLevel;
};

TEST_F(CameraScene, NoThanksRaisesProgressAndMovesOn) {
  const NoThanksCase cases[] = {
      {"patterns/patterns", 21, 21, "05 MatchingPlay", 22},  // at the limit: the last level follows
      {"patterns/patterns", 22, 22, "03 ScreenSelection", 22},
      {"galaxy/galaxy", 16, 16, "05 MatchingPlay", 17},
      {"sweet/sweet", 2, 9, "05 MatchingPlay", 3},  // a replayed level still opens the next locked one
      {"holiday/holiday", 1, 0, "03 ScreenSelection", 1},
      {"Special/Special", 7, 1, "05 MatchingPlay", 8},  // special levels also mark their own as done
  };
  for (const NoThanksCase& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.level));
    SetUp();
    Build(false);
    AppController::folderlevelName = c.folder;
    AppController::currentLevelSelected = c.level;
    GetPrefs().SetInt(c.folder, c.progress);
    // Opens the level's photo frame directly, without the wait that Photo has. Without this call
    // the same buttons would only close the panel and complete nothing.
    camera->GetPhoto();
    Select("no-thankx");
    camera->CameraEndMainShare();
    camera->CameraEnd();
    EXPECT_FALSE(frame->activeSelf());
    // Progress is stored at once, before the scene changes, and grows from the stored value, not
    // from the level played: sweet level 2 with progress 9 gives 10, while the next level is 3.
    EXPECT_EQ(GetPrefs().GetInt(c.folder), c.progress + 1);
    EXPECT_EQ(GetPrefs().GetInt("SpecialDone " + std::to_string(c.level)),
              std::string(c.folder) == "Special/Special" ? 1 : 0);
    // The load comes about one second after the press: nothing at 0.9 s, exactly one scene at 0.9
    // + 0.2 = 1.1 s.
    Run(0.9f);
    EXPECT_TRUE(loaded().empty());
    Run(0.2f);
    ASSERT_EQ(loaded().size(), 1u);
    EXPECT_EQ(loaded()[0], c.scene);
    EXPECT_EQ(AppController::currentLevelSelected, c.nextLevel);
    EXPECT_EQ(GetPrefs().GetInt(c.folder), c.progress + 1);  // once per completion
    TearDown();
  }
}

// One play of a level each: a level ends once per play.
TEST_F(CameraScene, NoThanksReportsTheNextLevelOfTheMode) {
  struct Case {
    const char* mode;
    const char* folder;
    int progress;
    const char* event;
  };
  const Case cases[] = {{"Special", "Special/Special", 3, "Special_Level 4"},
                        {"Matching", "galaxy/galaxy", 0, "Matching_Galaxy_Level 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    SetUp();
    Build(false);
    CasualSelect::SpecialOrMatching = c.mode;
    CasualSelect::ModeName = "Galaxy";
    AppController::folderlevelName = c.folder;
    GetPrefs().SetInt(c.folder, c.progress);
    camera->GetPhoto();
    Select("no-thankx");
    camera->CameraEnd();
    EXPECT_TRUE(Sent(c.event));
    TearDown();
  }
}

// Taps that come faster than the scene change: the frame's buttons act once per opening.
TEST_F(CameraScene, FrameButtonsEndTheLevelOncePerOpening) {
  Build(false);
  AppController::folderlevelName = "nature/nature";
  AppController::currentLevelSelected = 3;
  CasualSelect::SpecialOrMatching = "Matching";
  CasualSelect::ModeName = "Nature";
  GetPrefs().SetInt("nature/nature", 3);
  camera->GetPhoto();
  // The three presses fall at 0, 0.2 and 0.4 s, all inside the one-second wait before the scene
  // loads.
  for (const char* button : {"no-thankx", "no-thankx", "cross"}) {
    Select(button);
    camera->CameraEndMainShare();
    camera->CameraEnd();
    Run(0.2f);
  }
  EXPECT_FALSE(camera->ClaimLevelEnd());  // nor may share end it again
  Run(1.0f);
  EXPECT_EQ(GetPrefs().GetInt("nature/nature"), 4);
  EXPECT_EQ(loaded(), (std::vector<std::string>{"05 MatchingPlay"}));
  EXPECT_EQ(AppController::currentLevelSelected, 4);
  // Counts the events instead of asking whether one was sent, because a repeated report must fail
  // too.
  int reports = 0;
  for (const std::string& e : GetAnalytics().events()) reports += e == "Matching_Nature_Level 4";
  EXPECT_EQ(reports, 1);
}

// A level's endings pressed one right after another, before the scene changes: the first one ends
// the level, counts it once and pays what it pays; the second does nothing.
TEST_F(CameraScene, TheFirstOfTwoEndingsEndsTheLevelAndTheSecondDoesNothing) {
  enum Ending { kNoThanks, kCollect, kSkip };
  const char* const names[] = {"no-thanks", "collect", "skip"};
  const std::pair<Ending, Ending> orders[] = {
      {kNoThanks, kCollect}, {kCollect, kNoThanks}, {kCollect, kSkip}, {kSkip, kCollect}, {kNoThanks, kSkip}};
  for (auto [first, second] : orders) {
    SCOPED_TRACE(std::string(names[first]) + " then " + names[second]);
    SetUp();
    Build(false);
    AppController::folderlevelName = "sweet/sweet";
    AppController::currentLevelSelected = 4;
    LevelContext::SceneWhereYouGo = "04 ScreenSelection 1";
    GetPrefs().SetInt("sweet/sweet", 4);
    // The coin dialog under the frame, and the top bar's skip.
    Node* dialog = engine().CreateNode("CoinDialog");
    Node* wallet = dialog->AddChild("Wallet");
    wallet->AddChild("Count")->AddComponent<Text>()->text = "0";
    auto* coins = dialog->AddComponent<CoinAdding>();
    coins->particals = wallet->AddChild("Sparkle");
    coins->coin = coins->coin1 = dialog->AddChild("Coin");
    coins->coin->SetActive(false);
    coins->ClamBtn = dialog->AddChild("Collect");
    Node* skipButton = engine().CreateNode("Skip");
    skipButton->AddChild("Icon");
    auto* skip = skipButton->AddComponent<RewardedVideoAdCaller>();
    skip->skip = true;
    engine().RunFrames(1);
    camera->GetPhoto();
    for (Ending e : {first, second}) {
      if (e == kNoThanks) {
        Select("no-thankx");
        camera->CameraEndMainShare();
        camera->CameraEnd();
      } else if (e == kCollect) {
        coins->NoThanks();
      } else {
        skip->VideoWatches();
      }
    }
    Run(3.0f);
    EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 5);
    EXPECT_EQ(GetPrefs().GetInt("totalCoin"), first == kCollect ? 150 : 0);
    ASSERT_FALSE(loaded().empty());
    EXPECT_EQ(loaded()[0], first == kCollect ? "04 ScreenSelection 1" : "05 MatchingPlay");
    EXPECT_EQ(AppController::currentLevelSelected, first == kCollect ? 4 : 5);
    TearDown();
  }
}

// The hand-over's every-fifth share prompt is the same panel, shown with no photo: its buttons
// only close it, and the level goes on to be completed by its own photo later.
TEST_F(CameraScene, SharePromptInTheMiddleOfALevelNeverCompletesIt) {
  Build(false);
  AppController::folderlevelName = "sweet/sweet";
  AppController::currentLevelSelected = 2;
  CasualSelect::SpecialOrMatching = "Matching";
  GetPrefs().SetInt("sweet/sweet", 5);
  Node* step = engine().CreateNode("Step");
  auto* handOver = step->AddComponent<NextDesignClick>();
  handOver->share = panel;
  // One short of the prompt's turn, so the single NextFingerFree below shows the panel.
  NextDesignClick::freeShare = NextDesignClick::kShareEvery - 1;
  handOver->NextFingerFree();
  ASSERT_TRUE(panel->activeSelf());
  Select("no-thankx");
  camera->CameraEndMainShare();
  camera->CameraEnd();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(camera->ClaimLevelEnd());
  Run(1.5f);
  EXPECT_TRUE(loaded().empty());
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 5);
  EXPECT_EQ(AppController::currentLevelSelected, 2);
  EXPECT_TRUE(GetAnalytics().events().empty());
  // The level's own photo frame still completes it.
  camera->GetPhoto();
  // No new Select is needed: no-thankx is still selected from the prompt, and only GetPhoto makes
  // the difference.
  camera->CameraEnd();
  Run(1.1f);
  EXPECT_EQ(GetPrefs().GetInt("sweet/sweet"), 6);
  EXPECT_EQ(loaded(), (std::vector<std::string>{"05 MatchingPlay"}));
}

// Two automatic next levels after a level of the grid: the third one's events name the third.
TEST_F(CameraScene, TheNextLevelIsNamedInTheLevelContextAsItsButtonWouldName) {
  AppController::folderlevelName = "galaxy/galaxy";
  AppController::currentLevelSelected = 1;
  CasualSelect::SpecialOrMatching = "Matching";
  CasualSelect::EnterMatchingLevel("Galaxy", 1);
  for (int played = 1; played <= 3; ++played) {
    Build(false);  // each level is a fresh play scene
    // The third level is built but not ended, so the checks below see the context as two no-thanks
    // left it, and camera belongs to the third scene.
    if (played == 3) break;
    camera->GetPhoto();
    Select("no-thankx");
    camera->CameraEnd();
    Run(1.1f);
  }
  EXPECT_EQ(AppController::currentLevelSelected, 3);
  EXPECT_EQ(CasualSelect::LevelName, "GalaxyLevel 3");
  EXPECT_EQ(CasualSelect::ModeName, "Galaxy");
  camera->Photo();
  EXPECT_TRUE(Sent("Matching_GalaxyLevel 3_Complete"));
}

}  // namespace
}  // namespace lip::test
