// The match score on the photo card of a real level: the first galaxy level (a glitter layer, its
// answer "galaxy", then a pattern) painted with the answer and with another colour, with the
// setting on and off.
#include "platform/render/screen_rect.h"
#include "selection_scene.h"
#include "state/settings.h"
#include "tools/match_score.h"

namespace lip::test {
namespace {

class MatchScoreScene : public SelectionContentScene {
 protected:
  // Plays the level with one swatch, sweeping the brush over the whole lips row by row for each
  // of its two steps, and waits for the photo card.
  void PaintWith(const std::string& swatch) {
    EnterFirstGalaxyLevel();
    Tap("Level/Canvas/Steps/Step 1/Swatches/" + swatch);
    for (int step = 1; step <= 2; ++step) {
      if (step == 2) Wait(1.2f);  // the brush comes back to its rest for the pattern
      const Rect brush = ScreenRectOf(*Find("Level/BrushHolder/Brush/Rest"));
      DownAt({brush.x + brush.w / 2, brush.y + brush.h / 2});
      const Rect lips = ScreenRectOf(*Find("Level/Lips/Layer " + std::to_string(step) + "/Paint"));
      const float lift = lips.h / 1.8f * 1.2f;  // the brush rides 1.2 units above the finger
      for (int row = 0; row < 16; ++row) {
        const float y = lips.y + lips.h * (0.12f + 0.05f * row) - lift;
        const float from = row % 2 ? 0.95f : 0.05f, to = row % 2 ? 0.05f : 0.95f;
        MoveTo({lips.x + lips.w * from, y}, 4);
        MoveTo({lips.x + lips.w * to, y}, 10);
      }
      Up();
    }
    Wait(4.0f);
    ASSERT_TRUE(Shown("Level/Screens/PhotoFrame"));
  }
  int Lit() {
    const auto lit = Find("Level/Screens/PhotoFrame")->GetComponent<MatchScore>()->lit;
    int n = 0;
    for (int i = 1; i <= 3; ++i)
      n += PictureOf(Find("Level/Screens/PhotoFrame/Stars/Star " + std::to_string(i))) == lit;
    return n;
  }
};

TEST_F(MatchScoreScene, TheAnswerEvenlyPaintedEarnsThreeStarsAnotherColourOne) {
  SetOn(GetPrefs(), Setting::kMatchScore, true);
  PaintWith("galaxy");
  EXPECT_TRUE(Shown("Level/Screens/PhotoFrame/Stars"));
  EXPECT_EQ(Lit(), 3);
  PaintWith("ruby");
  EXPECT_EQ(Lit(), 1) << "the only colour step wrong: the pattern layer is no right answer";
}

TEST_F(MatchScoreScene, WithTheSettingOffThePhotoCardShowsNoStars) {
  PaintWith("galaxy");
  EXPECT_FALSE(Shown("Level/Screens/PhotoFrame/Stars"));
}

}  // namespace
}  // namespace lip::test
