#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "platform/core/log.h"

namespace lip {
namespace {

// Every texel differs, so any mix-up of rows, columns or channels shows.
std::shared_ptr<Texture> Numbered(int w, int h) {
  auto t = Texture::Create(w, h, "numbered");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(
          x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + 10 * y), 255});
  // Both calls are needed: Apply empties the changed rectangle and the take empties the pending
  // one, so a test sees only its own writes.
  t->Apply();
  t->TakePendingUpload();
  return t;
}

TEST(Texture, TexelsRunRowByRowFromTheBottomLeft) {
  auto t = Texture::Create(3, 2);
  t->SetPixel(0, 0, {1, 0, 0, 1});
  t->SetPixel(2, 1, {0, 0, 1, 1});
  std::vector<Rgba8> texels = t->GetPixels32();
  ASSERT_EQ(texels.size(), 6u);
  EXPECT_EQ(texels[0], (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(texels[1 * 3 + 2], (Rgba8{0, 0, 255, 255}));
  // Index 2 is the texel at (2, 0), which nothing wrote. It would be blue if the row of the second
  // write were lost.
  EXPECT_EQ(texels[2], (Rgba8{}));
  EXPECT_EQ(t->texels()[5], texels[5]);
}

TEST(Texture, StoresEachChannelRoundedHalfToEvenAndClamped) {
  struct Case {
    float in;
    uint8_t stored;
  };
  auto t = Texture::Create(1, 1);
  // 0.5 * 255 is 127.5 and goes to the even 128. The inputs 2.5 / 255 and 3.5 / 255 tell the rules
  // apart: half to even gives 2 and 4, while half up would give 3 for the first.
  for (Case c :
       {Case{0.5f, 128}, {1.7f, 255}, {-0.2f, 0}, {2.5f / 255, 2}, {3.5f / 255, 4}, {1.0f / 255, 1}}) {
    t->SetPixel(0, 0, {c.in, 0, 0, c.in});
    EXPECT_EQ(t->GetPixel32(0, 0).r, c.stored) << c.in;
    EXPECT_EQ(t->GetPixel32(0, 0).a, c.stored) << c.in;
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).a, c.stored / 255.0f) << c.in;
  }
}

TEST(Texture, ReadsOutsideClampToTheEdge) {
  auto t = Numbered(4, 3);
  struct Case {
    int x, y, ex, ey;
  };
  // Each axis is clamped by itself, so (INT_MAX, INT_MIN) reads the bottom right texel (3, 0).
  for (Case c : {Case{-1, 0, 0, 0},
                 {-100, -100, 0, 0},
                 {4, 1, 3, 1},
                 {2, 3, 2, 2},
                 {INT_MAX, INT_MIN, 3, 0},
                 {INT_MIN, INT_MAX, 0, 2},
                 {1, 1, 1, 1}}) {
    EXPECT_EQ(t->GetPixel32(c.x, c.y), t->GetPixel32(c.ex, c.ey)) << c.x << "," << c.y;
  }
  EXPECT_TRUE(t->changed().Empty()) << "reads must not mark anything";
}

// A 2 x 1 strip, black then white: between the two centres a blend shows, nearest shows either;
// past the right edge a clamped texture stays white, a repeating one comes back to black.
TEST(Texture, SamplingFollowsTheFilterAndWrapSettings) {
  auto t = Texture::Create(2, 1, "strip");
  t->SetPixel32(0, 0, {0, 0, 0, 255});
  t->SetPixel32(1, 0, {255, 255, 255, 255});
  EXPECT_EQ(t->filterMode(), FilterMode::Bilinear) << "new textures blend";
  EXPECT_EQ(t->wrapMode(), WrapMode::Clamp) << "and stop at their edges";
  struct Case {
    FilterMode filter;
    WrapMode wrap;
    float u;
    float red;
  };
  for (Case c : {Case{FilterMode::Bilinear, WrapMode::Clamp, 0.5f, 0.5f},
                 {FilterMode::Bilinear, WrapMode::Clamp, 0.25f, 0.0f},
                 {FilterMode::Bilinear, WrapMode::Clamp, 0.375f, 0.25f},
                 {FilterMode::Bilinear, WrapMode::Clamp, 1.0f, 1.0f},
                 {FilterMode::Bilinear, WrapMode::Clamp, 1.25f, 1.0f},
                 {FilterMode::Bilinear, WrapMode::Repeat, 1.0f, 0.5f},
                 {FilterMode::Bilinear, WrapMode::Repeat, 1.25f, 0.0f},
                 {FilterMode::Bilinear, WrapMode::Repeat, -0.25f, 1.0f},
                 {FilterMode::Point, WrapMode::Clamp, 0.49f, 0.0f},
                 {FilterMode::Point, WrapMode::Clamp, 0.51f, 1.0f},
                 {FilterMode::Point, WrapMode::Clamp, 1.3f, 1.0f},
                 {FilterMode::Point, WrapMode::Clamp, -0.3f, 0.0f},
                 {FilterMode::Point, WrapMode::Repeat, 1.3f, 0.0f},
                 {FilterMode::Point, WrapMode::Repeat, -0.3f, 1.0f}}) {
    t->set_filterMode(c.filter);
    t->set_wrapMode(c.wrap);
    const Color got = t->Sample(c.u, 0.5f);
    EXPECT_NEAR(got.r, c.red, 1e-5f) << "u " << c.u
                                     << (c.filter == FilterMode::Point ? " nearest" : " bilinear")
                                     << (c.wrap == WrapMode::Repeat ? " repeat" : " clamp");
    EXPECT_FLOAT_EQ(got.a, 1.0f);
  }
  EXPECT_EQ(t->Sample(std::numeric_limits<float>::quiet_NaN(), 0).r, 0.0f) << "no coordinate reads outside";
}

TEST(Texture, WritesOutsideAreSkippedAndMarkNothing) {
  auto t = Numbered(4, 3);
  std::vector<Rgba8> before = t->GetPixels32();
  // Includes the first column and row past the edge, 4 and 3, where an off-by-one check would let
  // a write through.
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {4, 3}, {INT_MIN, 0}, {0, INT_MAX}}) {
    t->SetPixel(x, y, {1, 1, 1, 1});
  }
  EXPECT_EQ(t->GetPixels32(), before);
  EXPECT_TRUE(t->changed().Empty());
}

TEST(Texture, WritesGrowTheChangedRectangleUntilApply) {
  auto t = Numbered(10, 10);
  t->SetPixel(2, 3, {});
  t->SetPixel(5, 1, {});
  // The writes span x 2 to 5 and y 1 to 3, both ends included, so the box is 4 x 3 although only
  // two texels were written.
  EXPECT_EQ(t->changed(), (IntRect{2, 1, 4, 3}));
  EXPECT_TRUE(t->pendingUpload().Empty()) << "nothing is visible before the upload";

  // The helper has already applied once, so the counters are compared with these starting values
  // rather than with zero.
  uint64_t version = t->version(), uploads = t->uploadCount(), texels = t->texelsUploaded();
  t->Apply();
  EXPECT_EQ(t->version(), version + 1);
  EXPECT_TRUE(t->changed().Empty());
  EXPECT_EQ(t->pendingUpload(), (IntRect{2, 1, 4, 3}));
  EXPECT_EQ(t->texelsUploaded() - texels, 12u);

  // A second upload before the front end took the first one joins it.
  t->MarkChanged({8, 8, 1, 1});
  t->Apply();
  // The union of {2, 1, 4, 3} and {8, 8, 1, 1} spans x 2 to 8 and y 1 to 8.
  EXPECT_EQ(t->TakePendingUpload(), (IntRect{2, 1, 7, 8}));
  EXPECT_TRUE(t->TakePendingUpload().Empty());
  EXPECT_EQ(t->uploadCount() - uploads, 2u);
  // The counter adds each Apply's own changed area, 12 + 1, not the 56 texels of the joined
  // rectangle.
  EXPECT_EQ(t->texelsUploaded() - texels, 13u);

  // An upload with nothing written costs nothing and is not a new version.
  t->Apply();
  EXPECT_EQ(t->version(), version + 2);
  EXPECT_EQ(t->uploadCount() - uploads, 2u);
}

TEST(Texture, MarkChangedIsClippedToTheTexture) {
  struct Case {
    IntRect in, out;
  };
  // {-5, -5, 7, 8} ends at x = 2 and y = 3, which leaves {0, 0, 2, 3}. In the INT_MAX case x + w
  // does not fit in an int, so clipping must not depend on that sum; the result has to be empty.
  for (Case c : {Case{{-5, -5, 7, 8}, {0, 0, 2, 3}},
                 {{8, 8, 100, 100}, {8, 8, 2, 2}},
                 {{10, 0, 3, 3}, {}},
                 {{0, 0, 0, 5}, {}},
                 {{-20, 2, 5, 5}, {}},
                 {{INT_MAX - 1, 0, INT_MAX, 1}, {}},
                 {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
                 {{3, 4, 1, 1}, {3, 4, 1, 1}}}) {
    auto t = Texture::Create(10, 10);
    t->MarkChanged(c.in);
    EXPECT_EQ(t->changed(), c.out) << c.in.x << "," << c.in.y << " " << c.in.w << "x" << c.in.h;
  }
}

TEST(Texture, BlockWritesCoverTheWholeTextureAndWrongSizesAreIgnored) {
  auto t = Numbered(3, 2);
  std::vector<Color> colors(6, Color{0.5f, 0.25f, 1.5f, -1});
  t->SetPixels(colors);
  EXPECT_EQ(t->changed(), (IntRect{0, 0, 3, 2}));
  // 0.25 * 255 is 63.75 and is stored as 64; 1.5 and -1 are clamped to 255 and 0.
  EXPECT_EQ(t->GetPixel32(2, 1), (Rgba8{128, 64, 255, 0}));
  EXPECT_EQ(t->GetPixels()[4], (Color{128 / 255.0f, 64 / 255.0f, 1, 0}));

  // Empties the changed rectangle, so the check after the two refused writes can show that they
  // marked nothing.
  t->Apply();
  std::vector<Rgba8> before = t->GetPixels32();
  LogCapture log;
  // The texture has 6 texels. One too few and one too many must both be refused whole, with one
  // log line each.
  t->SetPixels(std::vector<Color>(5));
  t->SetPixels32(std::vector<Rgba8>(7));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(t->GetPixels32(), before);
  EXPECT_TRUE(t->changed().Empty());

  std::vector<Rgba8> other(6, Rgba8{1, 2, 3, 4});
  t->SetPixels32(other);
  EXPECT_EQ(t->GetPixels32(), other);
}

TEST(Texture, UnusableSizeIsLoggedAndMadeOneTexel) {
  LogCapture log;
  auto t = Texture::Create(0, -3, "bad");
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), 1);
  EXPECT_EQ(log.Count("bad"), 1u);
  // Unlike Create, which falls back to one texel, a texel list of the wrong length gives null.
  EXPECT_EQ(Texture::FromTexels(2, 2, std::vector<Rgba8>(3)), nullptr);
}

// A reduced copy averages the area each texel covers: whole blocks at whole ratios, shares of
// texels at others, colour weighted by alpha so a see-through neighbour does not darken an edge.
TEST(Texture, AReducedCopyAveragesTheAreaEachTexelCovers) {
  // The first four texels are the bottom row. For 1 x 1, six of eight texels are opaque, so alpha
  // is 255 * 6 / 8 = 191; red is 400 / 6 = 67 and blue 500 / 6 = 83, because the clear texels
  // carry no weight. For 3 x 2, the first texel is (200 + 100 / 3) / (4 / 3) = 175.
  auto picture = Texture::Create(4, 2);
  picture->SetPixels32({{200, 0, 0, 255},
                        {100, 0, 0, 255},
                        {0, 0, 0, 0},
                        {0, 0, 250, 255},  //
                        {100, 0, 0, 255},
                        {0, 0, 0, 255},
                        {0, 0, 0, 0},
                        {0, 0, 250, 255}});
  struct Case {
    int w, h;
    std::vector<Rgba8> want;
  } const cases[] = {
      {2, 1, {{100, 0, 0, 255}, {0, 0, 250, 128}}},  // 2 x 2 blocks; the clear texels leave blue
      {4, 1, {{150, 0, 0, 255}, {50, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 250, 255}}},
      {1, 1, {{67, 0, 83, 191}}},
      // Each texel covers 4/3 of the picture's: a whole one and a third, or two thirds of two.
      {3,
       2,
       {{175, 0, 0, 255},
        {100, 0, 0, 128},
        {0, 0, 250, 191},  //
        {75, 0, 0, 255},
        {0, 0, 0, 128},
        {0, 0, 250, 191}}},
      {9, 9, {}},  // larger than the picture: its own size
  };
  for (const Case& c : cases) {
    auto reduced = ReducedCopy(*picture, c.w, c.h);
    ASSERT_TRUE(reduced);
    // An empty list marks the case where the requested size exceeds the picture, so the copy must
    // equal it texel for texel.
    if (c.want.empty()) {
      EXPECT_EQ(reduced->GetPixels32(), picture->GetPixels32());
      continue;
    }
    EXPECT_EQ(reduced->width(), c.w);
    EXPECT_EQ(reduced->height(), c.h);
    const std::vector<Rgba8> got = reduced->GetPixels32();
    ASSERT_EQ(got.size(), c.want.size());
    // One step of tolerance allows for rounding. Green is zero throughout the picture and is not
    // compared.
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].r, c.want[i].r, 1) << c.w << "x" << c.h << " texel " << i;
      EXPECT_NEAR(got[i].b, c.want[i].b, 1) << c.w << "x" << c.h << " texel " << i;
      EXPECT_NEAR(got[i].a, c.want[i].a, 1) << c.w << "x" << c.h << " texel " << i;
    }
  }
}

}  // namespace
}  // namespace lip
