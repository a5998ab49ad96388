// The phone's back key on the game's own screens: the topmost panel or dialog closes first; on a
// screen with a Home or close button of its own it does what that button does; where the main
// selection, the daily calendar and the coin sale have their own rule, that rule holds.
#include <functional>

#include "ads/in_app_review.h"
#include "flow/back_key.h"
#include "selection_scene.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

class BackKey : public SelectionContentScene {
 public:
  // For the tables' steps.
  using SelectionContentScene::EnterFirstGalaxyLevel;
  using SelectionContentScene::Load;
  using SelectionContentScene::Tap;
  using SelectionContentScene::Wait;

 protected:
  void SetUp() override {
    SelectionContentScene::SetUp();
    GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us panel over the main selection
  }
  void PressBack() {
    input().PressBack();
    Wait(0.1f);  // free style's home goes a fortieth of a second later
  }
  std::string Scene() { return engine.activeSceneName(); }
};

struct ScreenCase {
  const char* what;
  std::function<void(BackKey&)> enter;
  const char* after;  // the scene the screen's own button leads to
};

TEST_F(BackKey, OnEachScreenItDoesWhatTheScreensOwnHomeButtonDoes) {
  const ScreenCase cases[] = {
      {"the level grids", [](BackKey& t) { t.Load("04 ScreenSelection 1"); }, "03 ScreenSelection"},
      {"the special grid", [](BackKey& t) { t.Load("11 SpecialSelection"); }, "03 ScreenSelection"},
      {"a level from the grids", [](BackKey& t) { t.EnterFirstGalaxyLevel(); }, "04 ScreenSelection 1"},
      {"free style", [](BackKey& t) { t.Load("06 FreeHand"); }, "03 ScreenSelection"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.enter(*this);
    Wait(3.2f);  // past the loading cover and the first hints
    const std::string scene = Scene();
    PressBack();
    EXPECT_EQ(Scene(), c.after) << "from " << scene;
  }
}

struct PanelCase {
  const char* what;
  std::function<void(BackKey&)> open;
  const char* panel;
};

TEST_F(BackKey, ClosesTheTopmostPanelFirstAndTheScreenStays) {
  const PanelCase cases[] = {
      {"the main selection's mini-games",
       [](BackKey& t) {
         t.Load("03 ScreenSelection");
         t.Wait(3.2f);
         t.Tap("Canvas/Extras");
       },
       "Dialogs/MiniGames"},
      {"the grids' face panel",
       [](BackKey& t) {
         t.Load("04 ScreenSelection 1");
         t.Wait(3.2f);
         t.Tap("Canvas/FaceButton");
       },
       "FacePanel"},
      {"the level's face panel",
       [](BackKey& t) {
         t.EnterFirstGalaxyLevel();
         t.Tap("Level/Canvas/FaceButton");
       },
       "FacePanel"},
      {"free style's face panel",
       [](BackKey& t) {
         t.Load("06 FreeHand");
         t.Wait(3.2f);
         t.Tap("Canvas/Bars/Top/TopBar/FaceButton");
       },
       "FaceCanvas"},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.open(*this);
    Frames(2);
    ASSERT_TRUE(Shown(c.panel));
    const std::string scene = Scene();
    PressBack();
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_EQ(Scene(), scene);
    if (scene == "03 ScreenSelection") {
      EXPECT_FALSE(Shown("Dialogs/ExitPanel")) << "no exit dialog on top";
    }
  }
}

TEST_F(BackKey, ClosesTheReviewDialogAsNotNowDoes) {
  Load("03 ScreenSelection");
  Wait(3.2f);
  int closed = -1;
  LocalReviewService().LaunchReviewFlow(ReviewInfo{1}, [&](int error) { closed = error; });
  Frames(1);
  ASSERT_NE(engine.FindNode("Review Dialog"), nullptr);
  PressBack();
  EXPECT_EQ(engine.FindNode("Review Dialog"), nullptr);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(GetPrefs().HasKey(keys::kReviewRating));
  EXPECT_FALSE(Shown("Dialogs/ExitPanel"));
  // With nothing over it, the main selection's own rule: the exit dialog, once.
  PressBack();
  EXPECT_TRUE(Shown("Dialogs/ExitPanel"));
  PressBack();
  EXPECT_TRUE(Shown("Dialogs/ExitPanel"));
  EXPECT_EQ(Scene(), "03 ScreenSelection");
}

TEST_F(BackKey, DoesNothingOnTheDailyCalendarOrUnderTheCoinSale) {
  Load("01 DailyReward");
  Wait(3.2f);
  ASSERT_EQ(Scene(), "01 DailyReward");
  PressBack();
  EXPECT_EQ(Scene(), "01 DailyReward");

  Load("06 FreeHand");
  Wait(3.2f);
  Tap("Canvas/Bars/Bottom/Tools/TabBar/Tabs/DiamondTab");
  Wait(0.5f);
  Tap("Canvas/Bars/Bottom/Tools/Panels/DiamondPanel/Diamonds/10");
  Wait(0.5f);
  ASSERT_TRUE(Shown("Canvas/CoinSale/10"));
  PressBack();
  EXPECT_TRUE(Shown("Canvas/CoinSale/10"));
  EXPECT_EQ(Scene(), "06 FreeHand");
}

}  // namespace
}  // namespace lip::test
