// Picking up a brush the way a player grabs it: by the handle, high on its picture, not only by the
// tip's end; the drag that follows paints. Free style and both brushes of the practice board, on
// the game's own content at the 720 x 1280 reference screen.
#include "content_scene.h"

#include <functional>

#include "paint/color_appear.h"
#include "paint/test_color.h"
#include "paint/texture_appear.h"

namespace lip::test {
namespace {

int Opaque(const Texture* t) {
  int n = 0;
  if (t)
    for (Rgba8 p : t->texels()) n += p.a != 0;
  return n;
}

struct PickUpCase {
  const char* name;
  const char* scene;
  float settle;  // seconds before the board takes touches
  const char* brush;
  const char* painter;
  // Where the brush paints, from the finger, in world units.
  Vec2 brushFromFinger;
  std::function<const Texture*(Node*)> mask;
};

void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }

class BrushPickUp : public ContentScene, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(BrushPickUp, APressHighOnTheHandlePicksTheBrushUpAndTheDragPaints) {
  const PickUpCase& c = GetParam();
  Load(c.scene);
  Wait(c.settle);
  Node* painter = Find(c.painter);
  ASSERT_NE(painter, nullptr);
  ASSERT_EQ(Opaque(c.mask(painter)), 0);

  // The top tenth of the brush's picture: the end of the handle, far from the tip.
  const Rect picture = ScreenRectOf(*Find(std::string(c.brush) + "/Picture"));
  DownAt({picture.x + picture.w / 2, picture.y + picture.h * 0.9f});
  const Vec3 lips = painter->position();
  const ScreenMapping world = MappingOf(*painter);
  for (float dx : {-1.0f, 1.0f, -0.6f, 0.6f})
    MoveTo(world.ToScreen({lips.x + dx - c.brushFromFinger.x, lips.y - c.brushFromFinger.y, 0}), 12);
  Up();
  EXPECT_GT(Opaque(c.mask(painter)), 2000) << "the drag from the handle painted the lips";
}

INSTANTIATE_TEST_SUITE_P(
    EveryBoard, BrushPickUp,
    ::testing::Values(
        PickUpCase{"FreeStyleLips",
                   "06 FreeHand",
                   3.0f,
                   "Brushes/ColorBrush",
                   "Look/Painters/LipsColour",
                   {0, 1.2f},
                   [](Node* n) { return n->GetComponent<ColorAppear>()->maskedSpriteTexture().get(); }},
        PickUpCase{"PracticeColour",
                   "09 Practice",
                   0.1f,
                   "ColourBrush",
                   "ColourLips",
                   {-0.6f, 0.6f},
                   [](Node* n) { return n->GetComponent<TestColor>()->maskedSpriteTexture().get(); }},
        PickUpCase{"PracticePattern",
                   "09 Practice",
                   0.1f,
                   "PatternBrush",
                   "PatternLips",
                   {0, 0},
                   [](Node* n) { return n->GetComponent<TextureAppear>()->maskedSpriteTexture().get(); }}),
    [](const ::testing::TestParamInfo<PickUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
