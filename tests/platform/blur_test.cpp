// The background blur: one blur item over the node's rectangle on the screen.
#include "platform/render/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "draw_fixture.h"
#include "literal_mix.h"

namespace lip {
namespace {

class BlurTest : public DrawTest {
 protected:
  // Makes a node with the given rectangle and puts the effect on it. The node belongs to the
  // engine, so the returned pointer is only borrowed.
  BlurEffect* Blur(Vec3 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* n = engine.CreateNode("bg");
    n->SetPosition(position);
    n->SetSize(size);
    n->SetPivot(pivot);
    return n->AddComponent<BlurEffect>();
  }
};

TEST_F(BlurTest, CoversTheNodesRectangleOnTheScreen) {
  struct Case {
    const char* name;
    Vec3 position;
    Vec2 size, pivot;
    float turn;
    bool screenSpace;
    Rect rect;
  };
  // Turned by 90 degrees, 40 by 20 becomes 20 by 40 around (100, 100), so its corner is at (90,
  // 80). In the world case one unit is 100 pixels and the origin lies at (360, 640): the centre
  // lands on (460, 640), and half of 200 by 100 is taken off to reach (360, 590).
  const Case cases[] = {
      {"full-screen panel of a screen-space canvas",
       {360, 640, 0},
       {720, 1280},
       {0.5f, 0.5f},
       0,
       true,
       {0, 0, 720, 1280}},
      {"pivot at the lower left", {100, 200, 0}, {50, 80}, {0, 0}, 0, true, {100, 200, 50, 80}},
      {"turned a quarter: the bounds", {100, 100, 0}, {40, 20}, {0.5f, 0.5f}, 90, true, {90, 80, 20, 40}},
      {"in the world, through the camera", {1, 0, 0}, {2, 1}, {0.5f, 0.5f}, 0, false, {360, 590, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlurEffect* blur = Blur(c.position, c.size, c.pivot);
    blur->node()->SetLocalRotation(Quat::FromZ(c.turn));
    blur->strength = 12;
    DrawList list = Draw(*blur, c.screenSpace);
    // One item for the whole rectangle, also when the node is turned: the blur covers the upright
    // bounds and not the rotated shape.
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawKind::kBlur);
    EXPECT_FLOAT_EQ(item.blurRadius, 12);
    EXPECT_NEAR(item.rect.x, c.rect.x, 1e-3);
    EXPECT_NEAR(item.rect.y, c.rect.y, 1e-3);
    EXPECT_NEAR(item.rect.w, c.rect.w, 1e-3);
    EXPECT_NEAR(item.rect.h, c.rect.h, 1e-3);
  }
}

TEST_F(BlurTest, DrawsBeforeTheNodesOwnPictureAndNothingWithoutStrengthOrInAHiddenGroup) {
  BlurEffect* blur = Blur({0, 0, 0}, {10, 10});
  EXPECT_TRUE(blur->drawsBeforeNode());
  EXPECT_EQ(ReadField(*blur, "strength", 0), "");
  EXPECT_TRUE(Draw(*blur, true).items.empty());
  // The strength is set again, so that the hidden group is the only reason left for drawing
  // nothing.
  blur->strength = 4;
  DrawList list;
  // The context is built by hand here because the test needs a group alpha of 0.
  DrawContext ctx;
  ctx.list = &list;
  ctx.screenSpace = true;
  ctx.alpha = 0;
  blur->BuildDraw(ctx);
  EXPECT_TRUE(list.items.empty());
}

}  // namespace
}  // namespace lip

namespace lip {
namespace {

// The blur as first written: per channel, a division per texel, columns walked one by one.
void LiteralBoxBlur(std::vector<uint32_t>& pixels, int w, int h, int radius) {
  std::vector<uint32_t> tmp(pixels.size());
  // The window reaches box texels to each side: radius 8 gives box 4 and span 9. The lower bound
  // of 1 keeps a radius below 2 from turning into a window of a single texel.
  const int box = std::max(1, radius / 2), span = 2 * box + 1;
  // Blurs along one direction from src into dst. The two must be different buffers, because a
  // window still reads texels whose result has already been written.
  auto pass = [&](std::vector<uint32_t>& src, std::vector<uint32_t>& dst, bool horizontal) {
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    // The same loops serve rows and columns: along a row the next texel is 1 away and the next
    // line w away, and for columns it is the reverse.
    const int stride = horizontal ? 1 : w, lineStride = horizontal ? w : 1;
    for (int l = 0; l < lines; ++l)
      for (int i = 0; i < len; ++i) {
        uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch) {
          int sum = 0;
          // Positions outside the line are clamped to its edge texel, which then counts several
          // times. The divisor thus stays span everywhere, even when the window is wider than the
          // picture.
          for (int k = i - box; k <= i + box; ++k)
            sum += (src[static_cast<size_t>(l) * lineStride +
                        static_cast<size_t>(std::clamp(k, 0, len - 1)) * stride] >>
                    (8 * ch)) &
                   0xff;
          // Adding half the span rounds to nearest: with span 9, a sum of 13 gives 1 and a sum of
          // 14 gives 2. The result is never above 255, so it cannot spill into the next channel.
          out |= static_cast<uint32_t>((sum + span / 2) / span) << (8 * ch);
        }
        dst[static_cast<size_t>(l) * lineStride + static_cast<size_t>(i) * stride] = out;
      }
  };
  // Three rounds of rows and then columns, each ending back in pixels. Every pass rounds, so a
  // different order or number of passes can change single texels and break the exact comparison.
  for (int k = 0; k < 3; ++k) {
    pass(pixels, tmp, true);
    pass(tmp, pixels, false);
  }
}

TEST(BoxBlurTest, MatchesTheLiteralBlurTexelForTexel) {
  uint32_t seed = 7;
  // A fixed seed and arithmetic that wraps at 32 bits give the same texels on each run, so a
  // failure can be repeated.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    int w, h, radius;
  };
  // Odd sizes, windows wider than the picture, and the radii dialogs use.
  for (const Case c :
       {Case{1, 1, 8}, Case{3, 17, 8}, Case{31, 9, 2}, Case{64, 48, 8}, Case{50, 70, 13}, Case{7, 5, 40}}) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " radius " << c.radius);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h), scratch;
    for (uint32_t& p : pixels) p = next();
    // Both blurs work in place, so each needs its own copy of the input.
    std::vector<uint32_t> expected = pixels;
    LiteralBoxBlur(expected, c.w, c.h, c.radius);
    BoxBlur(pixels, c.w, c.h, c.radius, scratch);
    EXPECT_EQ(pixels, expected);
  }
}

// The reduced blur as first written: rounded block means, the blur, then every texel sampled
// between the four nearest block centres with 8-bit weights and one rounding.
void LiteralReducedBoxBlur(std::vector<uint32_t>& pixels, int w, int h, int radius, int f) {
  // Rounded up, so that a partial block at the right or top edge still gets a texel: 37 wide at
  // factor 2 makes 19 columns.
  const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  auto channel = [](uint32_t p, int ch) { return (p >> (8 * ch)) & 0xffu; };
  std::vector<uint32_t> small(static_cast<size_t>(sw) * sh);
  for (int by = 0; by < sh; ++by)
    for (int bx = 0; bx < sw; ++bx) {
      uint32_t out = 0;
      for (int ch = 0; ch < 4; ++ch) {
        uint32_t sum = 0, count = 0;
        // The last block may be cut short. At width 37 and factor 2 it is one column wide, which
        // is why the mean divides by the texels counted and not by f * f.
        for (int y = by * f; y < std::min(h, by * f + f); ++y)
          for (int x = bx * f; x < std::min(w, bx * f + f); ++x, ++count)
            sum += channel(pixels[static_cast<size_t>(y) * w + x], ch);
        out |= ((sum + count / 2) / count) << (8 * ch);
      }
      small[static_cast<size_t>(by) * sw + bx] = out;
    }
  // The radius shrinks with the picture, rounded, but not below 2: radius 8 at factor 4 gives 2,
  // and at factor 6 it would give 1 and is raised.
  LiteralBoxBlur(small, sw, sh, std::max(2, (radius + f / 2) / f));
  // Finds the two block centres around a full-size texel and the weight of the second, out of 256.
  // At factor 4, texel 5 lies at 5.5 / 4 - 0.5 = 0.875, so it mixes blocks 0 and 1 with weight
  // 224. Texel 0 lies at -0.375, before the first centre, and takes block 0 alone. Past the last
  // centre both indices are the same block.
  auto tap = [&](int i, int n) {
    const float at = (static_cast<float>(i) + 0.5f) / static_cast<float>(f) - 0.5f;
    const int i0 = std::clamp(static_cast<int>(std::floor(at)), 0, n - 1);
    const float frac = std::clamp(at - static_cast<float>(i0), 0.0f, 1.0f);
    return StretchTap{i0, std::min(i0 + 1, n - 1), static_cast<uint32_t>(std::lround(frac * 256))};
  };
  pixels = testing::LiteralMix(
      small, sw, w, h, [&](int x) { return tap(x, sw); }, [&](int y) { return tap(y, sh); });
}

TEST(BoxBlurTest, TheReducedBlurMatchesItsLiteralFormTexelForTexel) {
  uint32_t seed = 11;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    int w, h, radius, factor;
  };
  // Sizes the factor does not divide, the factors of a phone and a tall phone, a wide radius.
  for (const Case c : {Case{37, 23, 8, 2}, Case{101, 67, 8, 4}, Case{360, 640, 8, 4}, Case{540, 400, 8, 6},
                       Case{64, 64, 30, 3}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.w << "x" << c.h << " radius " << c.radius << " factor " << c.factor);
    // Smooth gradients with noise over them: every weight and every rounding gets used.
    std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h), scratch;
    // The noise adds at most 63 to a channel and the gradient at most 190, so the sum stays within
    // 253 and nothing carries into the next channel.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        pixels[static_cast<size_t>(y) * c.w + x] =
            (next() & 0x3f3f3f3fu) + (static_cast<uint32_t>(x * 191 / c.w) * 0x01010101u);
    std::vector<uint32_t> expected = pixels;
    LiteralReducedBoxBlur(expected, c.w, c.h, c.radius, c.factor);
    ReducedBoxBlur(pixels, c.w, c.h, c.radius, c.factor, scratch);
    EXPECT_EQ(pixels, expected);
  }
}

TEST(BoxBlurTest, TheReducedBlurKeepsFlatColourAndSoftensAnEdge) {
  const int w = 720, h = 400;
  // Without a factor above 1 the checks below would not exercise the reduction at all, so the test
  // stops here if that changes.
  ASSERT_GT(BlurFactorFor(w, h), 1);
  EXPECT_EQ(BlurFactorFor(64, 64), 1);
  std::vector<uint32_t> flat(static_cast<size_t>(w) * h, 0xff336699u), scratch;
  ReducedBoxBlur(flat, w, h, 8, BlurFactorFor(w, h), scratch);
  // The mean of equal values is that value, and the rounding must not shift it in any channel, so
  // every texel has to come back unchanged.
  EXPECT_EQ(std::count(flat.begin(), flat.end(), 0xff336699u), static_cast<long>(flat.size()));

  // Left half white, right half black: far from the edge nothing moves, across it the shade falls.
  std::vector<uint32_t> edge(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) edge[static_cast<size_t>(y) * w + x] = x < w / 2 ? 0xffffffffu : 0xff000000u;
  ReducedBoxBlur(edge, w, h, 8, BlurFactorFor(w, h), scratch);
  // Reads one channel along the middle row, where the top and bottom edges are far away.
  auto red = [&](int x) { return (edge[static_cast<size_t>(h / 2) * w + x] >> 16) & 0xff; };
  EXPECT_EQ(red(10), 255u);
  EXPECT_EQ(red(w - 10), 0u);
  EXPECT_GT(red(w / 2 - 2), 128u);
  EXPECT_LT(red(w / 2 + 2), 128u);
  // Across the 40 texels around the edge the shade may only fall or stay level. A rise would show
  // as a band where two blocks meet.
  for (int x = w / 2 - 20; x < w / 2 + 20; ++x) EXPECT_GE(red(x), red(x + 1)) << x;
}

}  // namespace
}  // namespace lip
