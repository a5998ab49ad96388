#include "paint/reveal_stroke.h"

#include <gtest/gtest.h>

#include "paint/texel_mapping.h"
#include "platform/core/random.h"

namespace lip {
namespace {

std::shared_ptr<Texture> Filled(int w, int h, Rgba8 c) {
  return Texture::FromTexels(w, h, std::vector<Rgba8>(static_cast<size_t>(w) * h, c));
}

std::shared_ptr<Texture> RandomTexture(Random& r, int w, int h, int transparentPercent) {
  std::vector<Rgba8> t(static_cast<size_t>(w) * h);
  for (auto& p : t) {
    p = {static_cast<uint8_t>(r.Range(0, 256)), static_cast<uint8_t>(r.Range(0, 256)),
         static_cast<uint8_t>(r.Range(0, 256)), static_cast<uint8_t>(r.Range(0, 256))};
    if (r.Range(0, 100) < transparentPercent) p.a = 0;
  }
  return Texture::FromTexels(w, h, std::move(t));
}

// The fast stroke against the literal one over many random strokes, in every mode, with soft and
// hard-edged stamps and centres that reach over every edge: masks and counts must agree bit for bit.
TEST(RevealStroke, MatchesTheLiteralStrokeBitForBit) {
  Random r(7);
  for (bool hard : {false, true})
  for (RevealMode mode : {RevealMode::kDesign, RevealMode::kFreeColour, RevealMode::kFreeTexture}) {
    auto source = RandomTexture(r, 61, 37, 30);
    auto stamp = RandomTexture(r, 9, 8, 20);
    // A hard-edged stamp: about half its texels at full alpha, the rest soft or clear.
    if (hard)
      for (Rgba8& t : stamp->texels()) t.a = r.Range(0, 2) == 0 ? 255 : t.a;
    auto fast = Filled(61, 37, {0, 0, 0, 0});
    auto literal = Filled(61, 37, {0, 0, 0, 0});
    int fastCount = 0, literalCount = 0;
    for (int k = 0; k < 400; ++k) {
      Vec2 centre{r.Range(-6.0f, 67.0f), r.Range(-6.0f, 43.0f)};
      if (k % 5 == 0) centre = {static_cast<float>(r.Range(-4, 66)), static_cast<float>(r.Range(-4, 42))};
      StrokeInput in{fast.get(), source.get(), stamp.get(), centre, mode, hard};
      fastCount += RevealStroke(in).newlyOpaque;
      in.mask = literal.get();
      literalCount += RevealStrokeLiteral(in).newlyOpaque;
    }
    ASSERT_EQ(fast->GetPixels32(), literal->GetPixels32()) << static_cast<int>(mode) << " hard " << hard;
    EXPECT_EQ(fastCount, literalCount);
  }
}

// The fast stroke adds opacity as bytes; that is only sound if the 8-bit store of the float sum
// is the clamped byte sum for every pair.
TEST(RevealStroke, ByteSumEqualsTheStoredFloatSumForEveryPair) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      ASSERT_EQ(ToByte(FromByte(static_cast<uint8_t>(a)) + FromByte(static_cast<uint8_t>(b))), std::min(255, a + b))
          << a << "+" << b;
}

TEST(RevealStroke, ColumnZeroAndRowZeroAreNeverPaintedAndNothingLeavesTheMask) {
  auto source = Filled(8, 8, {200, 10, 10, 255});
  auto stamp = Filled(5, 5, {255, 255, 255, 255});
  auto mask = Filled(8, 8, {0, 0, 0, 0});
  for (Vec2 c : {Vec2{0, 0}, Vec2{-1.5f, 3}, Vec2{7.9f, 7.9f}, Vec2{8, 8}, Vec2{3, 0.2f}})
    RevealStroke({mask.get(), source.get(), stamp.get(), c, RevealMode::kDesign});
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(mask->GetPixel32(0, i).a, 0) << i;
    EXPECT_EQ(mask->GetPixel32(i, 0).a, 0) << i;
  }
  EXPECT_EQ(mask->GetPixel32(1, 1).a, 255);
  EXPECT_EQ(mask->GetPixel32(7, 7).a, 255);
}

TEST(RevealStroke, DesignTexelCountsOnceAtTheStrokeThatMakesItOpaque) {
  auto source = Filled(4, 4, {10, 200, 30, 90});  // the design's own alpha does not limit the reveal
  std::vector<Rgba8> stampTexels(1, {255, 255, 255, 100});
  auto stamp = Texture::FromTexels(1, 1, stampTexels);
  auto mask = Filled(4, 4, {0, 0, 0, 0});
  StrokeInput in{mask.get(), source.get(), stamp.get(), {1.5f, 1.5f}, RevealMode::kDesign};
  std::vector<int> counts;
  for (int k = 0; k < 4; ++k) counts.push_back(RevealStroke(in).newlyOpaque);
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 0}));  // 100, 200, 255 (counted), then left alone
  EXPECT_EQ(mask->GetPixel32(2, 2), (Rgba8{10, 200, 30, 255}));
  EXPECT_EQ(mask->changed(), (IntRect{2, 2, 1, 1}));
}

TEST(RevealStroke, FreeModesOverTransparentSource) {
  auto source = Filled(4, 4, {50, 60, 70, 0});
  std::vector<Rgba8> one(1, {255, 255, 255, 128});
  auto stamp = Texture::FromTexels(1, 1, one);
  auto mask = Filled(4, 4, {0, 0, 0, 0});
  StrokeInput in{mask.get(), source.get(), stamp.get(), {1.2f, 1.2f}, RevealMode::kFreeColour};
  RevealStroke(in);
  RevealStroke(in);
  // Colour mode writes even where the source is clear: its stored colour, the built-up opacity.
  EXPECT_EQ(mask->GetPixel32(2, 2), (Rgba8{50, 60, 70, 255}));
  in.mode = RevealMode::kFreeTexture;
  in.centre = {2.2f, 2.2f};
  EXPECT_FALSE(RevealStroke(in).wrote);  // texture mode copies only where the source shows
}

TEST(RevealStroke, HardEdgedStampPaintsOnlyWithItsFullTexels) {
  auto source = Filled(6, 6, {40, 90, 160, 255});
  // A row of three: soft, full, almost full.
  std::vector<Rgba8> row{{255, 255, 255, 128}, {255, 255, 255, 255}, {255, 255, 255, 254}};
  auto stamp = Texture::FromTexels(3, 1, row);
  auto mask = Filled(6, 6, {0, 0, 0, 0});
  StrokeInput in{mask.get(), source.get(), stamp.get(), {3, 3}, RevealMode::kFreeTexture, true};
  RevealStroke(in);
  EXPECT_EQ(mask->GetPixel32(2, 3).a, 0);
  EXPECT_EQ(mask->GetPixel32(3, 3), (Rgba8{40, 90, 160, 255}));
  EXPECT_EQ(mask->GetPixel32(4, 3).a, 0);
}

TEST(TexelMapping, AnchorAndMappingOnReferenceAndWiderScreens) {
  // A 360 x 180 mask centred on a 720 x 1280 screen: its lower-left edge sits at (180, 550).
  Vec2 a = RevealAnchor({360, 640}, 360, 180, 720, 1280);
  EXPECT_FLOAT_EQ(a.x, 180);
  EXPECT_FLOAT_EQ(a.y, 550);
  Vec2 uv = ScreenToTexel({360, 640}, a, 720);
  EXPECT_FLOAT_EQ(uv.x, 180);
  EXPECT_FLOAT_EQ(uv.y, 90);
  // Both axes scale by 720 / width, so on a 1080-wide screen one texel is 1.5 pixels each way.
  Vec2 b = RevealAnchor({540, 960}, 360, 180, 1080, 1920);
  Vec2 uv2 = ScreenToTexel({540 + 15, 960 + 15}, b, 1080);
  EXPECT_FLOAT_EQ(uv2.x, 190);
  EXPECT_FLOAT_EQ(uv2.y, 100);
}

}  // namespace
}  // namespace lip
