// Which interface element takes a touch when some elements are scaled to nothing (panels waiting
// in a carousel's slots), and how far past its picture a padded one takes it.
#include <gtest/gtest.h>

#include "platform/render/draw_order.h"
#include "ui_scene.h"

namespace lip::test {
namespace {

TEST(QuadContains, AQuadWithoutAreaHoldsNoPoint) {
  const Vec2 point[4] = {{50, 50}, {50, 50}, {50, 50}, {50, 50}};
  EXPECT_FALSE(QuadContains(point, {50, 50}));
  EXPECT_FALSE(QuadContains(point, {300, 900}));
  const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(QuadContains(square, {5, 5}));
  EXPECT_FALSE(QuadContains(square, {15, 5}));
}

using Raycast = UiScene;

TEST_F(Raycast, AnElementScaledToZeroTakesNoTouchAnywhere) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* below = MakeImage(canvas->node(), "Below", {0, 0}, {720, 1280});
  Node* parked = canvas->node()->AddChild("Parked");
  parked->SetLocalPosition({-900, 300, 0});
  parked->SetLocalScale({0, 0, 1});
  MakeImage(parked, "Cell", {0, 0}, {200, 200});  // drawn after Below: on top if it took touches
  Frame();
  EXPECT_EQ(events().RaycastTop({360, 640}), below->node());
  EXPECT_EQ(events().RaycastTop({-540, 940}), nullptr);
}

// A small icon padded to a finger's size takes the touches round it, scaled with its canvas, and
// a negative padding (a typo in a scene) takes nothing away from its picture.
TEST_F(Raycast, APaddedPictureTakesTouchesRoundItAsFarAsItsPadding) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* below = MakeImage(canvas->node(), "Below", {0, 0}, {720, 1280});
  Image* icon = MakeImage(canvas->node(), "Icon", {0, 0}, {68, 68});
  Frame();
  const struct {
    RaycastPadding padding;  // left, bottom, right, top
    Vec2 at;                 // screen pixels; the icon's middle is the screen's
    bool icon;
  } cases[] = {{{0, 0, 0, 0}, {360 + 30, 640}, true},         {{0, 0, 0, 0}, {360 + 40, 640}, false},
               {{14, 14, 14, 14}, {360 + 40, 640}, true},     {{14, 14, 14, 14}, {360, 640 - 47}, true},
               {{14, 14, 14, 14}, {360 + 49, 640}, false},    {{0, 14, 0, 14}, {360 + 40, 640}, false},
               {{0, 14, 0, 14}, {360, 640 + 47}, true},       {{0, 0, 28, 0}, {360 + 60, 640}, true},
               {{0, 0, 28, 0}, {360 - 40, 640}, false},       {{-10, -10, -10, -10}, {360 + 30, 640}, true},
               {{-10, -10, -10, -10}, {360 + 40, 640}, false}};
  for (const auto& c : cases) {
    icon->raycastPadding = c.padding;
    EXPECT_EQ(events().RaycastTop(c.at), c.icon ? icon->node() : below->node())
        << "padding " << c.padding.left << ", " << c.padding.bottom << ", " << c.padding.right << ", "
        << c.padding.top << " at " << c.at.x << ", " << c.at.y;
  }
}

}  // namespace
}  // namespace lip::test
