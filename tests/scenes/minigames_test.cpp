// The four mini-games played through the finger on the game's own content, each to its end, on
// the 720 x 1280 reference screen (screen pixel = world * 100 + (360, 640)).
#include "content_scene.h"

#include <optional>

#include "paint/doodle.h"
#include "paint/test_color.h"
#include "paint/texture_appear.h"
#include "paint/wash.h"
#include "paint/wipe_off.h"
#include "platform/anim/tween.h"
#include "platform/device/device.h"
#include "platform/device/pref_store.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

// The tests drive each scene through finger input given in world units, which Pixel turns into
// screen pixels. A stroke is DownAt, then Sweep or MoveTo, then Up. Results are read from the
// game's own components: Shown counts visible texels in a mask, while the wash, the lines and the
// candies are asked for their own tallies. Counts that may not start from zero are taken before
// the stroke and compared afterwards.
Vec2 Pixel(float x, float y) { return {360 + x * 100, 640 + y * 100}; }

// A texel counts once its alpha is above zero, however faint, so soft brush edges are included.
int Shown(const Texture& t) {
  int n = 0;
  for (Rgba8 p : t.texels()) n += p.a != 0;
  return n;
}

class MiniGames : public ContentScene {
 protected:
  // Sweeps the finger in rows over a world rectangle, from its bottom up.
  void Sweep(Vec2 lo, Vec2 hi, int rows, int framesPerRow) {
    // The finger must already be down. Each row is one slanted stroke across, the first towards
    // hi.x, and six rows from 0.3 to 1.4 lie 0.22 apart. There must be at least two rows, because
    // the height divides by rows - 1.
    for (int k = 0; k < rows; ++k) {
      const float y = lo.y + (hi.y - lo.y) * static_cast<float>(k) / static_cast<float>(rows - 1);
      MoveTo(Pixel(k % 2 ? lo.x : hi.x, y), framesPerRow);
    }
  }
};

TEST_F(MiniGames, PracticeBoardPaintsBothPaintersAndBuzzesWhenVibrationIsOn) {
  GetPrefs().SetInt(keys::kVibrate, 1);
  Load("09 Practice");
  Frames(2);
  auto* colour = Find("ColourLips")->GetComponent<TestColor>();
  auto* pattern = Find("PatternLips")->GetComponent<TextureAppear>();
  ASSERT_TRUE(colour && pattern);
  EXPECT_EQ(Shown(*colour->maskedSpriteTexture()), 0);

  // The hard brush: pick it up and paint under the finger.
  DownAt(Pixel(-2.6f, -0.2f));
  Sweep({-1.6f, -1.45f}, {1.6f, -0.25f}, 6, 30);
  Up();
  const int patternShown = Shown(*pattern->maskedSpriteTexture());
  EXPECT_GT(patternShown, 20000);
  Tap("Canvas/ClearPattern");
  EXPECT_EQ(Shown(*pattern->maskedSpriteTexture()), 0);
  // The peek shows the pattern on the lips alone, never the clear rectangle round them, then the
  // painting as it was.
  Tap("Canvas/RevealPattern");
  EXPECT_EQ(Shown(*pattern->maskedSpriteTexture()), pattern->shownTexels());
  EXPECT_LT(pattern->shownTexels(), 360 * 180 * 3 / 4);
  Wait(2);
  EXPECT_EQ(Shown(*pattern->maskedSpriteTexture()), 0);

  // The soft brush: pick it up at rest, sweep the upper lips (it rides 0.6 left and above).
  const int buzzes = GetDevice().vibrateCount();
  DownAt(Pixel(-2.6f, 1.3f));
  Sweep({-1.0f, 0.85f}, {2.2f, 1.95f}, 6, 30);
  Up();
  EXPECT_GT(Shown(*colour->maskedSpriteTexture()), 20000);
  EXPECT_GE(GetDevice().vibrateCount() - buzzes, 1);
  EXPECT_LE(GetDevice().vibrateCount() - buzzes, 3) << "at most once per second of painting";
  EXPECT_EQ(Find("ColourBrush")->position(), (Vec3{-2.6f, 1.2f, 0})) << "back at rest at once";
}

// The board's goal: both lips painted to 80 % (its labels read 100 %) end the practice, which is
// stored and marked on the mini-games panel; "Done" goes home, "Again" starts it over.
TEST_F(MiniGames, PracticeEndsWhenBothLipsArePaintedAndThePanelMarksIt) {
  Load("09 Practice");
  Frames(2);
  auto* colourLabel = Find("Canvas/ColourProgress")->GetComponent<Text>();
  auto* patternLabel = Find("Canvas/PatternProgress")->GetComponent<Text>();
  EXPECT_EQ(colourLabel->text, "Colour 0%");
  DownAt(Pixel(-2.6f, -0.2f));
  Sweep({-1.6f, -1.55f}, {1.6f, -0.15f}, 9, 20);
  Up();
  Frames(1);
  EXPECT_EQ(patternLabel->text, "Pattern 100%");
  EXPECT_FALSE(Find("Canvas/Ending")->activeSelf()) << "the colour lips are still bare";
  DownAt(Pixel(-2.6f, 1.3f));
  for (int pass = 0; pass < 3; ++pass) Sweep({-1.0f, 0.75f}, {2.2f, 2.05f}, 9, 20);
  Up();
  Wait(1.5);
  EXPECT_EQ(colourLabel->text, "Colour 100%");
  ASSERT_TRUE(Find("Canvas/Ending")->activeSelf());
  EXPECT_TRUE(Find("Cheer")->activeSelf());
  EXPECT_EQ(GetPrefs().GetInt(keys::kMiniGamePractice), 1);
  Tap("Canvas/Ending/Again");
  Wait(1);
  EXPECT_EQ(engine.activeSceneName(), "09 Practice");
  EXPECT_FALSE(Find("Canvas/Ending")->activeSelf()) << "a fresh board";
  Load("03 ScreenSelection");
  Frames(2);
  Tap("Canvas/Extras");
  EXPECT_TRUE(Find("Dialogs/MiniGames/Practice/Finished")->activeSelf());
  EXPECT_FALSE(Find("Dialogs/MiniGames/Wash/Finished")->activeSelf());
}

TEST_F(MiniGames, WipeOffFinishesWithTheSparkleAndHandsOverToTheWash) {
  Load("07 WipeOff");
  Frames(2);
  auto* wipe = Find("Clay")->GetComponent<newColoring>();
  ASSERT_NE(wipe, nullptr);
  EXPECT_GT(Shown(*wipe->originalSpriteTexture()), newColoring::kFinishAfter) << "enough to wipe";
  Node* sparkle = Find("Sparkle");
  ASSERT_FALSE(sparkle->activeSelf());
  // Rows from the bottom up until the sparkle shows.
  DownAt(Pixel(-3.4f, -6.2f));
  int rows = 0;
  for (; rows < 24 && !sparkle->activeSelf(); ++rows)
    MoveTo(Pixel(rows % 2 ? -3.4f : 3.4f, -6.2f + 0.55f * static_cast<float>(rows)), 24);
  Up();
  ASSERT_TRUE(sparkle->activeSelf());
  EXPECT_GT(rows, 8) << "not before most of the clay is wiped";
  EXPECT_GT(wipe->pixelCount(), newColoring::kFinishAfter);
  EXPECT_LT(Shown(*wipe->maskedSpriteTexture()), 10000) << "the clay is gone";
  // The moment reads: the clay's last look fades away, then "well done" and the next game named,
  // before the wash loads at the Part's four seconds.
  EXPECT_EQ(Find("Canvas/TopBar/Progress")->GetComponent<Text>()->text, "Wiped 100%");
  Node* fade = Find("ClayFade");
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_GT(Shown(*fade->GetComponent<SpriteRenderer>()->sprite->texture), 10000)
      << "what was left of the clay";
  EXPECT_EQ(GetPrefs().GetInt(keys::kMiniGameWipeOff), 1);
  Wait(1.5);
  EXPECT_FALSE(fade->activeSelf()) << "faded out";
  EXPECT_TRUE(Find("Canvas/Ending")->activeSelf());
  EXPECT_EQ(Find("Canvas/Ending/Next")->GetComponent<Text>()->text, "Next: the sponge wash");
  EXPECT_FALSE(Find("Canvas/Hint")->activeSelf()) << "the goal's hint has done its work";
  Wait(1.5);
  EXPECT_EQ(engine.activeSceneName(), "07 WipeOff");
  Wait(1);
  EXPECT_EQ(engine.activeSceneName(), "02 Wash");
}

TEST_F(MiniGames, WashSoapsThenRinsesTheWholeSpongeToAHundred) {
  Load("02 Wash");
  Frames(100);  // the nozzle settles in the middle
  auto* washer = Find("Washer")->GetComponent<TextureReplacerScript>();
  auto* label = Find("Canvas/TopBar/Percent")->GetComponent<Text>();
  ASSERT_TRUE(washer && label);
  EXPECT_EQ(label->text, "Washed 0%");
  Node* sponge = Find("1");
  ASSERT_NE(sponge->GetComponent<MeshCollider>(), nullptr);
  EXPECT_EQ(sponge->GetComponent<MeshRenderer>()->texture, washer->OriginalTextureCopy);

  // Soap first: the finger sprays 0.9 below the nozzle's aim.
  const Vec2 lo{-1.9f, -2.6f - 0.9f}, hi{1.9f, 2.0f - 0.9f};
  DownAt(Pixel(0, -1.5f));
  Sweep(lo, hi, 12, 12);
  Up();
  EXPECT_EQ(washer->tally().percentage(), 0) << "soap is not clean";
  EXPECT_FALSE(washer->enabled()) << "no spraying without a finger";
  Tap("Canvas/Water");
  float last = 0;
  DownAt(Pixel(lo.x, lo.y));
  for (int pass = 0; pass < 3 && washer->tally().percentage() < 100; ++pass) {
    Sweep(lo, hi, 30, 40);
    EXPECT_GT(washer->tally().percentage(), last) << "the percentage rises";
    last = washer->tally().percentage();
  }
  // Round the egg's rim, where the texture's edges lie.
  for (int k = 0; k <= 96 && washer->tally().percentage() < 100; ++k) {
    const float a = static_cast<float>(k) / 96 * 6.2832f;
    const float x = std::cos(a) * 1.7f * (1 - 0.16f * std::sin(a)) * 0.97f, y = std::sin(a) * 2.05f * 0.97f;
    MoveTo(Pixel(x, -0.3f + y - 0.9f), 3);
  }
  Up();
  EXPECT_EQ(washer->tally().percentage(), 100);
  EXPECT_GT(
      TextureReplacerScript::CalculateWashingPercentage(*washer->OriginalTextureCopy, *washer->CleanTexture),
      99);
  EXPECT_EQ(label->text, "Washed 100%");
  EXPECT_TRUE(Find("Done")->activeSelf());
}

// A player's wash: one soap pass and two rinse passes of rows over and past the sponge, nothing
// traced round its outline. The texels that count are the ones the sponge shows: each pixel of
// the reference screen that a ray from the camera finds on the sponge shows one of them.
TEST_F(MiniGames, WashFinishesByScrubbingAsAPlayerDoes) {
  Load("02 Wash");
  Frames(100);
  auto* washer = Find("Washer")->GetComponent<TextureReplacerScript>();
  ASSERT_NE(washer, nullptr);
  const Texture& work = *washer->OriginalTextureCopy;
  int sampled = 0, counted = 0;
  for (int j = -210; j < 210; j += 3)
    for (int i = -175; i < 175; i += 3) {
      const Vec3 from{(static_cast<float>(i) + 0.5f) * 0.01f, (static_cast<float>(j) + 0.5f) * 0.01f, -9};
      std::optional<RaycastHit> hit = Physics3D::Raycast({from, {0, 0, 1}}, 100);
      if (!hit || !hit->textureCoord || hit->node != Find("1")) continue;
      ++sampled;
      const int x = static_cast<int>(hit->textureCoord->x * static_cast<float>(work.width()));
      const int y = static_cast<int>(hit->textureCoord->y * static_cast<float>(work.height()));
      counted += washer->tally().Counts(static_cast<size_t>(y) * work.width() + x);
    }
  EXPECT_GT(sampled, 10000);
  EXPECT_GT(counted, sampled * 98 / 100) << "all but the squeezed corners of the fold count";
  EXPECT_GT(washer->tally().total(), work.width() * work.height() * 9 / 10) << "nearly all of it shows";

  const Vec2 lo{-1.95f, -3.35f}, hi{1.95f, 0.95f};
  DownAt(Pixel(0, -1.2f));
  Sweep(lo, hi, 12, 12);
  Up();
  EXPECT_GT(washer->lather().percentage(), 90) << "the soap shows how far it lathered";
  EXPECT_EQ(Find("Canvas/Hint")->GetComponent<Text>()->text, "Lathered! Now tap Rinse");
  Tap("Canvas/Water");
  DownAt(Pixel(0, -1.2f));
  for (int pass = 0; pass < 2; ++pass) Sweep(lo, hi, 15, 40);
  Up();
  EXPECT_EQ(washer->tally().percentage(), 100);
  EXPECT_TRUE(Find("Done")->activeSelf()) << "the done burst";
  EXPECT_EQ(Find("Canvas/Hint")->GetComponent<Text>()->text, "Sparkling clean!");
  EXPECT_EQ(GetPrefs().GetInt(keys::kMiniGameWash), 1);
  Wait(2);
  ASSERT_TRUE(Find("Canvas/Ending")->activeSelf());
  Tap("Canvas/Ending/Done");
  Wait(1);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(MiniGames, DoodleScratchesTheCardThenCandiesRollOnDrawnLines) {
  Load("08 Doodle");
  Frames(2);
  auto* eraser = Find("Scratch/Cover")->GetComponent<ColorTest>();
  ASSERT_NE(eraser, nullptr);
  const int before = Shown(*eraser->texture());
  DownAt(Pixel(-2, -2.5f));
  Sweep({-2.4f, -2.9f}, {2.4f, 2.5f}, 14, 20);
  Up();
  EXPECT_LT(Shown(*eraser->texture()), before / 4) << "most of the cover is scratched off";
  Wait(1.5);
  ASSERT_TRUE(Find("Canvas/Ending")->activeSelf()) << "scratched: the game's ending";
  EXPECT_EQ(Shown(*eraser->texture()), 0) << "the rest of the cover, \"Scratch me!\" and all, is gone";
  EXPECT_EQ(GetPrefs().GetInt(keys::kMiniGameDoodle), 1);
  Tap("Canvas/Ending/Again");
  EXPECT_FALSE(Find("Canvas/Ending")->activeSelf());
  EXPECT_EQ(Shown(*eraser->texture()), before) << "a fresh card";

  Tap("Canvas/LinesTab");
  EXPECT_FALSE(Find("Scratch")->activeSelf());
  auto* lines = Find("Lines")->GetComponent<DrawPhysicsLine>();
  const size_t fromTaps = lines->lineCount();
  DownAt(Pixel(-2.4f, 1.5f));
  MoveTo(Pixel(1.0f, 0.6f), 20);
  Up();
  DownAt(Pixel(2.4f, -1.0f));
  MoveTo(Pixel(-1.0f, -2.0f), 20);
  Up();
  EXPECT_EQ(lines->lineCount(), fromTaps + 2);
  Wait(4);
  auto* candies = Find("Lines/Candies")->GetComponent<CandyFall>();
  int onLines = 0;
  for (const Handle<Node>& c : candies->bodies())
    if (c.get() && c->activeSelf() && c->position().y > -2.6f && c->position().y < 2) ++onLines;
  EXPECT_GE(onLines, 1) << "candies rest or roll on the lines";
  Tap("Canvas/Clear");
  Frames(1);
  EXPECT_EQ(lines->lineCount(), 0u);
}

// Leaving in the middle of a stroke or a spray leaves nothing behind that still runs: the main
// selection then has the tweens, colliders and bodies it has when it is entered fresh.
TEST_F(MiniGames, LeavingMidStrokeOrMidWashLeavesNothingRunning) {
  Load("03 ScreenSelection");
  Frames(2);
  const size_t tweens = engine.Module<Tweens>().count();
  const size_t colliders = engine.Module<Physics2D>().colliderCount();
  for (const char* scene : {"09 Practice", "07 WipeOff", "02 Wash", "08 Doodle"}) {
    Load(scene);
    Frames(2);
    // The lines live behind this tab, so it is opened for the stroke to be a line in the making
    // when the scene is left.
    if (std::string(scene) == "08 Doodle") Tap("Canvas/LinesTab");
    DownAt(Pixel(0, -0.5f));
    MoveTo(Pixel(0.8f, 0.2f), 5);
    // The scene is changed with the finger still down; Up comes only after the counts are
    // compared, so releasing it cannot do the tidying.
    engine.LoadScene("03 ScreenSelection");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "03 ScreenSelection") << scene;
    EXPECT_EQ(engine.Module<Tweens>().count(), tweens) << scene;
    EXPECT_EQ(engine.Module<Physics2D>().colliderCount(), colliders) << scene;
    Up();
    Frames(5);
  }
  EXPECT_FALSE(log.Contains("[error]"));
}

TEST_F(MiniGames, TheExtrasPanelReachesAllFour) {
  for (auto [button, scene] : {std::pair{"Practice", "09 Practice"}, std::pair{"WipeOff", "07 WipeOff"},
                               std::pair{"Wash", "02 Wash"}, std::pair{"Doodle", "08 Doodle"}}) {
    // Loaded anew for each button, so that every round opens the panel itself.
    Load("03 ScreenSelection");
    Frames(2);
    Tap("Canvas/Extras");
    ASSERT_TRUE(Find("Dialogs/MiniGames")->activeSelf());
    Tap(std::string("Dialogs/MiniGames/") + button);
    Wait(1);
    EXPECT_EQ(engine.activeSceneName(), scene);
    Tap("Canvas/Home");
    Wait(1);
    EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection") << "home from " << scene;
  }
}

}  // namespace
}  // namespace lip::test
