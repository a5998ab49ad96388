// The design practice board, played through the finger on the game's own content.
#include "content_scene.h"

#include "paint/color_appear.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lip::test {
namespace {

// The resting brush tip, and a finger 1.2 units below a point of the lips (the brush rides above).
constexpr Vec2 kBrushTip{210, 760};
Vec2 Under(float x, float y) { return {x, y - 120}; }

class Boards : public ContentScene {
 protected:
  // Picks the brush up and sweeps it over the lips in rows, from the bottom up.
  void PaintTheLips(int rows) {
    DownAt(kBrushTip);
    for (int k = 0; k < rows; ++k) {
      const float y = 400 + 160.f * k / static_cast<float>(rows - 1);
      MoveTo(Under(k % 2 ? 520 : 200, y), k == 0 ? 8 : 25);
    }
    Up();
  }
  int OpaqueTexels(ColorAppear* p) {
    int n = 0;
    for (Rgba8 t : p->maskedSpriteTexture()->texels()) n += t.a == 255;
    return n;
  }
};

TEST_F(Boards, TheDesignCompletesWithTheBarTheCelebrationAndTheBrushHidden) {
  Load("20 DesignPractice");
  Node* brush = Find("Brush");
  EXPECT_FALSE(brush->activeSelf());
  Wait(0.7f);
  ASSERT_TRUE(brush->activeSelf()) << "the brush shows up half a second in";
  auto* painter = Find("Design")->GetComponent<ColorAppear>();
  auto* bar = Find("Canvas/Bar/Fill")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  EXPECT_FALSE(Find("Celebration")->activeSelf());

  PaintTheLips(10);
  EXPECT_TRUE(painter->pixelCountStop());
  EXPECT_EQ(log.Count("done"), 1u);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_TRUE(Find("Canvas/Bar/Fill/Marker")->activeSelf());
  EXPECT_TRUE(Find("Celebration")->activeSelf());
  EXPECT_FALSE(brush->activeSelf());
  EXPECT_FALSE(painter->enabled());
  Wait(3);
  EXPECT_FALSE(brush->activeSelf()) << "no call brings the brush back after the design is done";
}

}  // namespace
}  // namespace lip::test
