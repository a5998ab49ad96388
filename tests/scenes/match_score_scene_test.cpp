// The match score on the photo card of a real level: the first galaxy level (a glitter layer, its
// answer "galaxy", then a pattern) painted with the answer and with another colour, with the
// setting on and off.
#include <algorithm>

#include "platform/render/screen_rect.h"
#include "platform/ui/text.h"
#include "select/level_tile_marks.h"
#include "selection_scene.h"
#include "state/level_stars.h"
#include "state/settings.h"
#include "tools/match_score.h"
#include "tools/target_pulse.h"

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

// The best score of each level is kept (a worse play keeps it), and the level's tile and its
// category's total show it in the grids.
TEST_F(MatchScoreScene, TheBestStarsAreKeptAndShownOnTheTileAndInTheCategoryTotal) {
  SetOn(GetPrefs(), Setting::kMatchScore, true);
  PaintWith("ruby");
  const int worse = Lit();
  ASSERT_LT(worse, 3);
  EXPECT_EQ(BestStars(GetPrefs(), "galaxy/galaxy", 1), worse);
  PaintWith("galaxy");
  EXPECT_EQ(BestStars(GetPrefs(), "galaxy/galaxy", 1), 3);
  PaintWith("ruby");
  EXPECT_EQ(Lit(), worse) << "the card shows this play's stars";
  EXPECT_EQ(BestStars(GetPrefs(), "galaxy/galaxy", 1), 3) << "a worse play keeps the best";
  EXPECT_EQ(BestStars(GetPrefs(), "galaxy/galaxy", 2), 0);

  Load("04 ScreenSelection 1");
  Frames(2);
  const std::string grid = "Canvas/Modes/Galaxy/Scroll/Grid/";
  ASSERT_TRUE(Shown(grid + "Level 1/Stars"));
  const auto* marks = Find(grid + "Level 1")->GetComponent<LevelTileMarks>();
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(PictureOf(Find(grid + "Level 1/Stars/Star" + std::to_string(k))), marks->lit) << k;
  EXPECT_FALSE(Shown(grid + "Level 2/Stars")) << "a level never scored shows no stars";
  const int levels = static_cast<int>(Find("Canvas/Modes/Galaxy/Scroll/Grid")->childCount());
  ASSERT_TRUE(Shown("Canvas/Modes/Galaxy/Marker/StarTotal"));
  EXPECT_EQ(Find("Canvas/Modes/Galaxy/Marker/StarTotal")->GetComponent<Text>()->text,
            "3 / " + std::to_string(3 * levels));

  // With the setting off the grids show no stars, and a play keeps none.
  SetOn(GetPrefs(), Setting::kMatchScore, false);
  Load("04 ScreenSelection 1");
  Frames(2);
  EXPECT_FALSE(Shown(grid + "Level 1/Stars"));
  EXPECT_FALSE(Find("Canvas/Modes/Galaxy/Marker/StarTotal")->GetComponent<Text>()->enabled());
}

// The kept stars read back within 1..3 whatever the store holds, and only a better score is written.
TEST(LevelStars, OnlyABetterScoreIsKeptAndStoredValuesReadWithinRange) {
  SetPrefs(PrefStore::OpenInMemory());
  PrefStore& prefs = GetPrefs();
  EXPECT_EQ(StarsKey("sweet/sweet", 4), "stars sweet/sweet 4");
  struct Case {
    int stored, offered, kept;
    bool written;
  };
  for (const Case c :
       {Case{0, 2, 2, true}, Case{2, 1, 2, false}, Case{2, 3, 3, true}, Case{3, 3, 3, false},
        Case{0, 0, 0, false}, Case{0, 7, 3, true}, Case{9, 2, 3, false}, Case{-4, 1, 1, true}}) {
    if (c.stored)
      prefs.SetInt(StarsKey("sweet/sweet", 4), c.stored);
    else
      prefs.DeleteKey(StarsKey("sweet/sweet", 4));
    EXPECT_EQ(KeepStars(prefs, "sweet/sweet", 4, c.offered), c.written) << c.stored << " " << c.offered;
    EXPECT_EQ(BestStars(prefs, "sweet/sweet", 4), c.kept) << c.stored << " " << c.offered;
  }
  EXPECT_FALSE(KeepStars(prefs, "", 1, 3)) << "no level chosen";
  EXPECT_FALSE(KeepStars(prefs, "sweet/sweet", 0, 3));
  KeepStars(prefs, "sweet/sweet", 1, 2);
  EXPECT_EQ(CategoryStars(prefs, "sweet/sweet", 4), 2 + 1);
  EXPECT_EQ(CategoryStars(prefs, "sweet/sweet", 3), 2) << "only the category's levels count";
}

// A pick that is not the step's colour makes the target card's picture of that layer pulse and
// settle where it rested; the step's own colour does not. The pick stands either way.
TEST_F(MatchScoreScene, AWrongColourPulsesTheTargetCardsLayerAndTheAnswerDoesNot) {
  EnterFirstGalaxyLevel();
  const auto* pulse = Find("Level/Canvas/Target")->GetComponent<TargetPulse>();
  ASSERT_NE(pulse, nullptr);
  Node* layer = Find("Level/Canvas/Target/Slot 0");
  const Vec3 rest = layer->localScale();
  Tap("Level/Canvas/Steps/Step 1/Swatches/galaxy");
  EXPECT_FALSE(pulse->pulsing()) << "the answer";
  Tap("Level/Canvas/Steps/Step 1/Swatches/ruby");
  ASSERT_TRUE(pulse->pulsing());
  EXPECT_EQ(pulse->slot(), 0);
  EXPECT_TRUE(Find("Level/Canvas/Steps/Step 1/Swatches/ruby/Ring")->activeSelf()) << "the pick stands";
  float largest = 0;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    largest = std::max(largest, layer->localScale().x);
  }
  EXPECT_GT(largest, rest.x * 1.1f);
  EXPECT_FALSE(pulse->pulsing());
  EXPECT_FLOAT_EQ(layer->localScale().x, rest.x);
  EXPECT_FLOAT_EQ(layer->localScale().y, rest.y);
  // Two wrong picks in a row: the second starts from the rest, not from a swollen picture.
  Tap("Level/Canvas/Steps/Step 1/Swatches/emerald");
  Frames(10);
  Tap("Level/Canvas/Steps/Step 1/Swatches/ruby");
  Frames(80);
  EXPECT_FLOAT_EQ(layer->localScale().x, rest.x);
}

TEST_F(MatchScoreScene, WithTheSettingOffThePhotoCardShowsNoStars) {
  PaintWith("galaxy");
  EXPECT_FALSE(Shown("Level/Screens/PhotoFrame/Stars"));
}

}  // namespace
}  // namespace lip::test
