// The brush's bristles in a swatch's colour: the colour is the mean of the swatch picture's opaque
// texels, and the bristles' greys shade it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "tools/swatch_marks.h"

namespace lip {
namespace {

TEST(SwatchTipTest, TheBristlesTakeTheMeanOpaqueColourShadedByTheirGrey) {
  // Two opaque reds of different strength and a transparent blue that must not count.
  auto colour = Texture::FromTexels(3, 1, {{200, 0, 0, 255}, {100, 40, 0, 255}, {0, 0, 255, 0}});
  // White, mid grey and a transparent texel outside the bristles.
  auto bristles =
      Sprite::Create(Texture::FromTexels(3, 1, {{255, 255, 255, 255}, {128, 128, 128, 200}, {0, 0, 0, 0}}));
  ASSERT_NE(bristles, nullptr);
  const auto tinted = SwatchMarks::TintedTip(*bristles, *colour);
  ASSERT_NE(tinted, nullptr);
  ASSERT_NE(tinted->texture, bristles->texture) << "baked into a texture of its own";
  const Texture& t = *tinted->texture;
  EXPECT_EQ(t.GetPixel32(0, 0).r, 150);
  EXPECT_EQ(t.GetPixel32(0, 0).g, 20);
  EXPECT_EQ(t.GetPixel32(0, 0).b, 0);
  EXPECT_EQ(t.GetPixel32(0, 0).a, 255);
  EXPECT_EQ(t.GetPixel32(1, 0).r, 75);
  EXPECT_EQ(t.GetPixel32(1, 0).g, 10);
  EXPECT_EQ(t.GetPixel32(1, 0).a, 200) << "the bristles keep their shape";
  EXPECT_EQ(t.GetPixel32(2, 0).a, 0);
  EXPECT_EQ(bristles->texture->GetPixel32(0, 0).r, 255) << "the picture itself is never written";

  // A swatch picture with nothing opaque has no colour to give.
  auto empty = Texture::FromTexels(1, 1, {{9, 9, 9, 0}});
  EXPECT_EQ(SwatchMarks::TintedTip(*bristles, *empty), nullptr);
}

}  // namespace
}  // namespace lip
