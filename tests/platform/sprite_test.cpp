/*
 * Checks how a sprite turns a texel rectangle, a pivot and a texels-per-unit scale into world size
 * and bounds, and how unusable values are replaced.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace lip {
namespace {

TEST(Sprite, DefaultsToTheWholeTextureCentredAtOneHundredTexelsPerUnit) {
  auto sprite = Sprite::Create(Texture::Create(200, 50, "lips"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect, (IntRect{0, 0, 200, 50}));
  EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->pixelsPerUnit, 100);
  EXPECT_EQ(sprite->name, "lips");
  EXPECT_EQ(sprite->worldSize(), (Vec2{2, 0.5f}));
  EXPECT_EQ(sprite->worldBounds(), (Rect{-1, -0.25f, 2, 0.5f}));
}

TEST(Sprite, RectangleAndPivotPlaceTheWorldBounds) {
  // 32 x 16 texels at 16 per unit measure 2 x 1. The pivot (0, 1) is the top left corner, so the
  // bounds run down from y = 0 to -1.
  auto sprite = Sprite::Create(Texture::Create(64, 64), {16, 0, 32, 16}, {0, 1}, 16);
  EXPECT_EQ(sprite->worldSize(), (Vec2{2, 1}));
  EXPECT_EQ(sprite->worldBounds(), (Rect{0, -1, 2, 1}));
}

TEST(Sprite, BadDefinitionsAreLoggedAndMadeUsable) {
  LogCapture log;
  EXPECT_EQ(Sprite::Create(nullptr), nullptr);
  auto texture = Texture::Create(10, 10);
  struct Case {
    IntRect rect;
    float ppu;
    IntRect expectRect;
    float expectPpu;
  };
  // A rectangle partly outside is cut to the texture, one wholly outside becomes the whole
  // texture, and a zero, negative or NaN scale becomes 100.
  for (Case c : {Case{{5, 5, 10, 10}, 100, {5, 5, 5, 5}, 100},
                 {{20, 20, 3, 3}, 100, {0, 0, 10, 10}, 100},
                 {{0, 0, 4, 4}, 0, {0, 0, 4, 4}, 100},
                 {{0, 0, 4, 4}, -5, {0, 0, 4, 4}, 100},
                 {{0, 0, 4, 4}, std::nanf(""), {0, 0, 4, 4}, 100}}) {
    auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.ppu);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, c.expectRect);
    EXPECT_EQ(sprite->pixelsPerUnit, c.expectPpu);
  }
  // One line for the null texture and one for each of the five cases.
  EXPECT_EQ(log.lines().size(), 6u);
}

}  // namespace
}  // namespace lip
