// Which interface element takes a touch when some elements are scaled to nothing (panels waiting
// in a carousel's slots).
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

}  // namespace
}  // namespace lip::test
