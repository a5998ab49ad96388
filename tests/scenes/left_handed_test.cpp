// The left-handed layout on the phone, tall and tablet shapes: with the setting on, the level's
// brush rests and its target card, caption and chosen colour, and free style's brushes, chosen
// colour, camera, charm and lips modes sit mirrored about the screen's centre line; the brush
// still paints where it is.
#include <cmath>

#include "paint/color_appear.h"
#include "platform/render/camera.h"
#include "selection_scene.h"
#include "state/settings.h"

namespace lip::test {
namespace {

// Both tests run the same way: enter a scene with the setting at its default, note where things
// are, switch it on, enter the scene again and compare. The setting is changed before the second
// entry, so that layout is built with it. Interface nodes are compared as pixel rectangles and
// world nodes as positions in units, through the two ExpectMirrored overloads. The suite repeats
// both tests for each Shape, whose size the fixture applies before the test body enters a scene.
struct Shape {
  const char* name;
  int width, height;
};

class LeftHanded : public SelectionContentScene, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    SelectionContentScene::SetUp();
    Screen::SetSize(GetParam().width, GetParam().height);
  }

  // The rectangle mirrored about the screen's vertical centre line.
  Rect Mirrored(Rect r) const { return {static_cast<float>(GetParam().width) - r.x - r.w, r.y, r.w, r.h}; }
  // The width is subtracted because the right edge becomes the left one: on the 720 wide phone, x
  // 20 with width 100 must come out at 720 - 20 - 100 = 600, within 1.5 pixels.
  void ExpectMirrored(const Rect& right, const Rect& left, const std::string& what) const {
    const Rect m = Mirrored(right);
    EXPECT_NEAR(left.x, m.x, 1.5f) << what;
    EXPECT_NEAR(left.y, m.y, 1.5f) << what;
    EXPECT_NEAR(left.w, m.w, 1.5f) << what;
  }
  // World places are mirrored by the sign of x alone, which takes the centre line to be world x 0:
  // -2.5 must become 2.5.
  void ExpectMirrored(Vec3 right, Vec3 left, const std::string& what) const {
    EXPECT_NEAR(left.x, -right.x, 0.01f) << what;
    EXPECT_NEAR(left.y, right.y, 0.01f) << what;
  }

  // The finger works in pixels; going through the camera keeps strokes on target on each screen
  // shape, where a fixed scale would not.
  Vec2 OnScreen(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
};

TEST_P(LeftHanded, TheLevelsBrushAndTargetSwapSidesAndTheBrushPaintsWhereItIs) {
  const char* cards[] = {"Level/Canvas/Target", "Level/Screens/Result"};
  EnterFirstGalaxyLevel();
  const Vec3 brushRight = Find("Level/BrushHolder/Brush")->position();
  const Vec3 swatchRight = Find("Level/Swatch")->position();
  std::vector<Rect> right;
  for (const char* c : cards) right.push_back(ScreenRectOf(*Find(c)));
  EXPECT_LT(brushRight.x, 0) << "right-handed, the brush rests left of the face";

  SetOn(GetPrefs(), Setting::kLeftHanded, true);
  EnterFirstGalaxyLevel();
  // Looked up afresh, since the level has been entered again since the first lookup.
  Node* brush = Find("Level/BrushHolder/Brush");
  ExpectMirrored(brushRight, brush->position(), "brush rest");
  ExpectMirrored(swatchRight, Find("Level/Swatch")->position(), "chosen colour");
  for (size_t i = 0; i < 2; ++i) ExpectMirrored(right[i], ScreenRectOf(*Find(cards[i])), cards[i]);
  const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  for (const char* c : cards) {
    const Rect r = ScreenRectOf(*Find(c));
    // Mirroring alone would also hold for a card that hangs off the screen on both sides in turn,
    // so the bounds are checked too.
    EXPECT_TRUE(r.x >= screen.x && r.x + r.w <= screen.w && r.y >= 0 && r.y + r.h <= screen.h) << c;
  }

  // Picked up where it rests and carried across the right half of the lips, it paints there.
  Tap("Level/Canvas/Steps/Step 1/Swatches/emerald");
  ColorAppear* painter = Find("Level/Lips/Layer 1/Paint")->GetComponent<ColorAppear>();
  const Vec3 lips = painter->node()->position();
  DownAt(OnScreen(brush->position()));
  // Stopping 1 unit right of the lips' centre keeps the painted texel well apart from its mirror
  // image, checked below.
  const Vec3 stop{lips.x + 1.0f, lips.y - 1.2f, 0};  // the brush rides 1.2 units above the finger
  MoveTo(OnScreen(stop), 20);
  const Vec3 tip = brush->position();
  EXPECT_NEAR(tip.x, lips.x + 1.0f, 0.05f);
  const auto& mask = *painter->maskedSpriteTexture();
  // The mask has 100 texels to a unit, counted from its middle: if it is 360 wide, a tip 1 unit
  // right of centre falls on texel 100 + 180 = 280, and its mirror image is 360 - 1 - 280 = 79.
  const int tx = static_cast<int>(std::lround((tip.x - lips.x) * 100 + mask.width() / 2.0f));
  const int ty = static_cast<int>(std::lround((tip.y - lips.y) * 100 + mask.height() / 2.0f));
  EXPECT_GT(mask.GetPixel32(tx, ty).a, 0) << "the texel under the brush tip";
  EXPECT_EQ(mask.GetPixel32(mask.width() - 1 - tx, ty).a, 0) << "nothing under its mirror image";
  Up();
}

TEST_P(LeftHanded, FreeStylesBrushesAndToolsSwapSides) {
  const char* interface[] = {"Canvas/Top/Camera", "Canvas/Bars/Bottom/Tools/Panels/LipsPanel/Modes/Colour",
                             "Canvas/Bars/Bottom/Tools/Panels/LipsPanel/Modes/Clear"};
  const char* world[] = {"Brushes/ColorBrush", "Brushes/BlushBrush", "Brushes/ShadowBrush", "Swatch"};
  // Nodes are found by path on each call, so the second reading never uses nodes of the first
  // load.
  auto rects = [&] {
    std::vector<Rect> r;
    for (const char* p : interface) r.push_back(ScreenRectOf(*Find(p)));
    return r;
  };
  auto places = [&] {
    std::vector<Vec3> p;
    for (const char* w : world) p.push_back(Find(w)->position());
    return p;
  };
  Load("06 FreeHand");
  Frames(2);
  const std::vector<Rect> rightRects = rects();
  const std::vector<Vec3> rightPlaces = places();
  const Vec3 charmRight = Find("Look/Painters/Decorations/Charm")->position();

  SetOn(GetPrefs(), Setting::kLeftHanded, true);
  Load("06 FreeHand");
  Frames(2);
  const std::vector<Rect> leftRects = rects();
  const std::vector<Vec3> leftPlaces = places();
  for (size_t i = 0; i < rightRects.size(); ++i) ExpectMirrored(rightRects[i], leftRects[i], interface[i]);
  for (size_t i = 0; i < rightPlaces.size(); ++i) ExpectMirrored(rightPlaces[i], leftPlaces[i], world[i]);
  ExpectMirrored(charmRight, Find("Look/Painters/Decorations/Charm")->position(), "charm");
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftHanded,
                         ::testing::Values(Shape{"phone", 720, 1280}, Shape{"tall", 1080, 2400},
                                           Shape{"tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
