#include "paint/reveal_stroke.h"

#include <gtest/gtest.h>

#include "paint/brush_stamp.h"

#include <cmath>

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

// A round soft brush: alpha falls from the centre and is zero in the corners, so its rows paint
// over spans of different widths.
std::shared_ptr<Texture> RoundStamp(int size) {
  std::vector<Rgba8> t(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float r = std::hypot(x - (size - 1) / 2.0f, y - (size - 1) / 2.0f) / (size / 2.0f);
      t[static_cast<size_t>(y) * size + x] = {255, 255, 255, ToByte(r >= 1 ? 0 : (1 - r) * 0.6f)};
    }
  return Texture::FromTexels(size, size, std::move(t));
}

// `strokes` random strokes of the stamp (every `whole`-th at a whole-texel centre, centres reaching
// over every edge) into two clear masks (painted ones for the eraser), one by the fast stroke and one by the
// literal: the masks and the counts of newly opaque texels must agree bit for bit.
void StrokeBothWays(Random& r, int maskW, int maskH, const Texture& source, const Texture& stamp,
                    RevealMode mode, bool hard, int strokes, int whole) {
  auto fast = Filled(maskW, maskH, {0, 0, 0, 0});
  auto literal = Filled(maskW, maskH, {0, 0, 0, 0});
  if (mode == RevealMode::kErase) {
    // The eraser takes paint off a painted mask.
    const auto painted = RandomTexture(r, maskW, maskH, 20);
    fast = Texture::FromTexels(maskW, maskH, painted->GetPixels32());
    literal = Texture::FromTexels(maskW, maskH, painted->GetPixels32());
  }
  int fastCount = 0, literalCount = 0;
  const float reach = static_cast<float>(stamp.width()) * 0.7f;
  for (int k = 0; k < strokes; ++k) {
    Vec2 centre{r.Range(-reach, maskW + reach), r.Range(-reach, maskH + reach)};
    if (k % whole == 0) centre = {std::round(centre.x), std::round(centre.y)};
    StrokeInput in{fast.get(), &source, &stamp, centre, mode, hard};
    fastCount += RevealStroke(in).newlyOpaque;
    in.mask = literal.get();
    literalCount += RevealStrokeLiteral(in).newlyOpaque;
  }
  ASSERT_EQ(fast->GetPixels32(), literal->GetPixels32());
  EXPECT_EQ(fastCount, literalCount);
}

// The fast stroke against the literal one over many random strokes, in every mode, soft and
// hard-edged, with centres that reach over every edge: masks and counts must agree bit for bit.
// Random and round stamps, a source smaller than the mask (its edge texels repeat), whole and
// fractional centres.
TEST(RevealStroke, MatchesTheLiteralStrokeBitForBit) {
  struct Case {
    const char* name;
    int maskW, maskH, sourceW, sourceH, stampSize;
    bool round;
  };
  const Case cases[] = {
      {"random stamp", 61, 37, 61, 37, 9, false},
      {"round 64 stamp", 200, 150, 200, 150, 64, true},
      {"smaller source", 80, 60, 50, 40, 16, true},
  };
  Random r(7);
  for (const Case& c : cases) {
    for (bool hard : {false, true})
      for (RevealMode mode :
           {RevealMode::kDesign, RevealMode::kFreeColour, RevealMode::kFreeTexture, RevealMode::kErase}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << ", mode " << static_cast<int>(mode) << (hard ? ", hard" : ""));
        auto source = RandomTexture(r, c.sourceW, c.sourceH, 30);
        auto stamp = c.round ? RoundStamp(c.stampSize) : RandomTexture(r, c.stampSize, c.stampSize - 1, 20);
        // A hard-edged stamp: about half its texels at full alpha, the rest soft or clear.
        if (hard)
          for (Rgba8& t : stamp->texels()) t.a = r.Range(0, 2) == 0 ? 255 : t.a;
        StrokeBothWays(r, c.maskW, c.maskH, *source, *stamp, mode, hard, 400, 5);
      }
  }
}

// The fast stroke tells "the texel became opaque" by a + s >= 255 on the bytes; the rule is the
// float sum a/255 + s/255 reaching 1, which must agree for every pair.
TEST(RevealStroke, ByteOpaqueTestEqualsTheFloatRuleForEveryPair) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      ASSERT_EQ(a + b >= 255, FromByte(static_cast<uint8_t>(a)) + FromByte(static_cast<uint8_t>(b)) >= 1.0f)
          << a << "+" << b;
}

// The fast stroke adds opacity as bytes; that is only sound if the 8-bit store of the float sum
// is the clamped byte sum for every pair.
TEST(RevealStroke, ByteSumEqualsTheStoredFloatSumForEveryPair) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      ASSERT_EQ(ToByte(FromByte(static_cast<uint8_t>(a)) + FromByte(static_cast<uint8_t>(b))),
                std::min(255, a + b))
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

// A recorded script or a broken camera can hand the painter a centre no finger makes: not a
// number, past the integers, infinite. Such a stroke lands nowhere, in the fast and the literal
// rule alike, and a centre just inside still paints.
TEST(RevealStroke, ACentreNoTouchMakesLandsNowhere) {
  auto source = Filled(8, 8, {200, 10, 10, 255});
  auto stamp = Filled(3, 3, {255, 255, 255, 255});
  const float nan = std::nanf(""), inf = INFINITY, big = 2147483648.0f;
  for (const Vec2 centre :
       {Vec2{nan, 4}, Vec2{4, nan}, Vec2{nan, nan}, Vec2{big, 4}, Vec2{4, big}, Vec2{-big, -big},
        Vec2{1e30f, 1e30f}, Vec2{-1e30f, 4}, Vec2{inf, 4}, Vec2{4, -inf}}) {
    SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y);
    for (auto* stroke : {&RevealStroke, &RevealStrokeLiteral}) {
      auto mask = Filled(8, 8, {0, 0, 0, 0});
      const StrokeResult r = (*stroke)({mask.get(), source.get(), stamp.get(), centre, RevealMode::kDesign});
      EXPECT_FALSE(r.wrote);
      EXPECT_EQ(r.newlyOpaque, 0);
      EXPECT_EQ(mask->GetPixels32(), Filled(8, 8, {0, 0, 0, 0})->GetPixels32());
    }
  }
  auto mask = Filled(8, 8, {0, 0, 0, 0});
  EXPECT_EQ(
      RevealStroke({mask.get(), source.get(), stamp.get(), {7.5f, 7.5f}, RevealMode::kDesign}).newlyOpaque,
      1);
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

// Free style's three brush sizes (and the blush's wide, sheer, stretched dab at each of them) are
// stamps made from the brush's own: the fast stroke matches the literal one with every one of them.
TEST(RevealStroke, EveryBrushSizeMatchesTheLiteralStrokeBitForBit) {
  const auto brush = RoundStamp(64);
  struct Size {
    Vec2 scale;
    float strength;
  };
  const Size sizes[] = {{{0.6f, 0.6f}, 1},      {{1, 1}, 1},          {{1.6f, 1.6f}, 1},
                        {{1.08f, 1.08f}, 0.3f}, {{1.8f, 1.8f}, 0.3f}, {{2.88f, 2.3f}, 0.3f}};
  Random r(11);
  for (const Size& size : sizes) {
    const auto stamp = SizedStamp(*brush, size.scale, size.strength);
    ASSERT_NE(stamp, nullptr);
    for (RevealMode mode :
         {RevealMode::kDesign, RevealMode::kFreeColour, RevealMode::kFreeTexture, RevealMode::kErase}) {
      SCOPED_TRACE(testing::Message() << "stamp " << stamp->width() << "x" << stamp->height() << ", mode "
                                      << static_cast<int>(mode));
      auto source = RandomTexture(r, 300, 200, 30);
      StrokeBothWays(r, 300, 200, *source, *stamp, mode, false, 150, 4);
    }
  }
}

// A sized stamp keeps the brush's shape: its own size gives the brush back texel for texel, other
// sizes scale it (a round brush stays round, its middle strongest), and the strength scales alpha.
TEST(BrushStamp, SizesKeepTheShapeAndStrengthScalesTheAlpha) {
  const auto brush = RoundStamp(64);
  const auto same = SizedStamp(*brush, {1, 1}, 1);
  EXPECT_EQ(same->GetPixels32(), brush->GetPixels32());
  struct Case {
    Vec2 scale;
    int w, h;
  };
  for (const Case c : {Case{{0.6f, 0.6f}, 38, 38}, Case{{1.6f, 1.6f}, 102, 102}, Case{{2, 1}, 128, 64},
                       Case{{0.01f, 0.01f}, 3, 3}, Case{{9, 9}, 256, 256}}) {
    const auto sized = SizedStamp(*brush, c.scale, 1);
    ASSERT_EQ(sized->width(), c.w);
    ASSERT_EQ(sized->height(), c.h);
    const uint8_t middle = sized->GetPixel32(c.w / 2, c.h / 2).a;
    EXPECT_GT(middle, 100) << c.w;
    if (c.w >= 16) {
      EXPECT_EQ(sized->GetPixel32(0, 0).a, 0) << c.w << ": the corners stay clear";
    }
    // Left and right of the middle alike.
    EXPECT_NEAR(sized->GetPixel32(c.w / 4, c.h / 2).a, sized->GetPixel32(c.w - 1 - c.w / 4, c.h / 2).a, 1)
        << c.w;
  }
  const auto sheer = SizedStamp(*brush, {1, 1}, 0.3f);
  for (int i = 0; i < 64 * 64; ++i) {
    const int full = brush->texels()[static_cast<size_t>(i)].a,
              thin = sheer->texels()[static_cast<size_t>(i)].a;
    ASSERT_NEAR(thin, full * 0.3f, 0.51f) << i;
  }
  EXPECT_EQ(SizedStamp(*brush, {0, 1}, 1), nullptr);
}

TEST(TexelMapping, AnchorAndMappingOnReferenceAndOtherScreens) {
  // A 360 x 180 mask centred on a 720 x 1280 screen: its lower-left edge sits at (180, 550).
  Vec2 a = RevealAnchor({360, 640}, 360, 180, {720, 1280}, {1, 1});
  EXPECT_FLOAT_EQ(a.x, 180);
  EXPECT_FLOAT_EQ(a.y, 550);
  Vec2 uv = ScreenToTexel({360, 640}, a, 720, {1, 1});
  EXPECT_FLOAT_EQ(uv.x, 180);
  EXPECT_FLOAT_EQ(uv.y, 90);
  // On the reference screen the mapping is the game's own arithmetic, bit for bit.
  for (float x = 0.25f; x < 720; x += 13.37f)
    for (float y = 0.5f; y < 1280; y += 29.11f) {
      const Vec2 centre{x * 0.5f + 101.3f, y * 0.25f + 300.7f};
      const float oldAx = 77.0f * 100.0f / -720.0f / 100.0f * 720.0f * 0.5f;
      const float oldAy = 41.0f * 100.0f / -1280.0f / 100.0f * 1280.0f * 0.5f;
      const Vec2 oldAnchor{centre.x + oldAx, centre.y + oldAy};
      const Vec2 anchor = RevealAnchor(centre, 77, 41, {720, 1280}, {1, 1});
      ASSERT_EQ(anchor.x, oldAnchor.x);
      ASSERT_EQ(anchor.y, oldAnchor.y);
      const Vec2 p = ScreenToTexel({x, y}, anchor, 720, {1, 1});
      ASSERT_EQ(p.x, (x - oldAnchor.x) * 100.0f / 720.0f / 100.0f * 720.0f);
      ASSERT_EQ(p.y, (y - oldAnchor.y) * 100.0f / 720.0f / 100.0f * 720.0f);
    }
  // A tall screen that shows the world at two thirds of a texel per pixel across and up: the mask
  // covers 540 x 270 pixels around its centre, and 15 pixels are 10 texels on both axes.
  const Vec2 perPixel{2.0f / 3.0f, 2.0f / 3.0f};
  Vec2 b = RevealAnchor({540, 1200}, 360, 180, {1080, 2400}, perPixel);
  EXPECT_NEAR(b.x, 540 - 270, 1e-3);
  EXPECT_NEAR(b.y, 1200 - 135, 1e-3);
  Vec2 uv2 = ScreenToTexel({540 + 15, 1200 + 15}, b, 1080, perPixel);
  EXPECT_NEAR(uv2.x, 190, 1e-3);
  EXPECT_NEAR(uv2.y, 100, 1e-3);
}

}  // namespace
}  // namespace lip
