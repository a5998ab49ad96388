// The headless front end turns draw lists into the pixels a player would see.
#include <gtest/gtest.h>

#include <cstring>

#include <fmt/format.h>

#include "draw_test_util.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_drawer.h"

namespace lip {

// Pixels read as (r,g,b,a) in failure messages.
void PrintTo(const Rgba8& c, std::ostream* os) { *os << fmt::format("({},{},{},{})", c.r, c.g, c.b, c.a); }

namespace {

using namespace lip::testing;

bool Near(Rgba8 a, Rgba8 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fe = Headless(64, 64);
    ASSERT_TRUE(fe);
    list.clearColor = {0, 0, 0, 1};
  }
  CapturedFrame Frame() { return Draw(*fe, list); }
  std::unique_ptr<FrontEnd> fe;
  DrawList list;
};

TEST_F(DrawingTest, ScreenOriginIsBottomLeftAndTheClearColourFillsTheRest) {
  list.clearColor = {0, 0, 1, 1};
  list.items.push_back(Quad({0, 0, 16, 16}, {1, 0, 0, 1}));
  CapturedFrame f = Frame();
  ASSERT_EQ(f.width, 64);
  ASSERT_EQ(f.height, 64);
  EXPECT_EQ(At(f, 4, 4), kRed);
  EXPECT_EQ(At(f, 15, 15), kRed);
  EXPECT_EQ(At(f, 16, 16), kBlue);
  EXPECT_EQ(At(f, 4, 60), kBlue);
}

// The clear colour is skipped under a colour that covers the whole screen; one that falls short by
// a fraction of a pixel (SDL cuts its corners toward zero) leaves the clear colour round it, never
// the last frame's pixels.
TEST_F(DrawingTest, ANearlyCoveringColourLeavesTheClearColourNotTheLastFrame) {
  list.clearColor = {0, 0, 1, 1};
  for (const Rect cover : {Rect{0.5f, 0, 64, 64}, Rect{0, 0, 63.7f, 64}, Rect{0, 0.4f, 64, 63.7f},
                           Rect{-0.2f, -0.2f, 64.3f, 64.3f}}) {
    list.items = {Quad({0, 0, 64, 64}, {1, 0, 0, 1})};
    EXPECT_EQ(At(Frame(), 63, 63), kRed);
    list.items = {Quad(cover, {0, 1, 0, 1})};
    const CapturedFrame f = Frame();
    int blue = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Rgba8 p = At(f, x, y);
        ASSERT_TRUE(p == kGreen || p == kBlue) << x << "," << y << " under " << cover.x << "," << cover.y;
        blue += p == kBlue;
      }
    EXPECT_EQ(blue > 0, cover.w < 64 || cover.h < 64) << cover.x << "," << cover.y;
  }
}

// A scroll view's contents show only inside its viewport, upright or turned, filled or not.
// A black-and-white strip of two texels stretched over 64 pixels: bilinear blends a grey ramp
// between the two texels' middles, nearest keeps every pixel black or white.
TEST_F(DrawingTest, AStretchedPictureBlendsOrKeepsItsTexelsByItsFilter) {
  for (FilterMode mode : {FilterMode::Bilinear, FilterMode::Point}) {
    auto strip = Texture::FromTexels(2, 1, {kBlack, kWhite}, "strip");
    strip->set_filterMode(mode);
    list.items = {Quad({0, 0, 64, 8}, {1, 1, 1, 1}, strip)};
    CapturedFrame f = Frame();
    int greys = 0;
    for (int x = 0; x < 64; ++x) greys += At(f, x, 4).r > 10 && At(f, x, 4).r < 245;
    if (mode == FilterMode::Bilinear)
      EXPECT_GT(greys, 16) << "a ramp between the texels";
    else
      EXPECT_EQ(greys, 0) << "nearest: no pixel between black and white";
    if (mode == FilterMode::Point) {
      EXPECT_EQ(At(f, 31, 4), kBlack);
      EXPECT_EQ(At(f, 32, 4), kWhite);
    }
  }
}

TEST_F(DrawingTest, ClippedItemsShowOnlyInsideTheirClipRectangle) {
  list.items.push_back(Quad({0, 0, 64, 64}, {1, 0, 0, 1}));
  list.items[0].clipped = true;
  list.items[0].clip = {16, 8, 32, 16};                      // x 16..48, y 8..24, origin bottom-left
  list.items.push_back(Quad({0, 40, 64, 8}, {0, 1, 0, 1}));  // not clipped
  list.items.push_back(Quad({0, 0, 64, 64}, {0, 0, 1, 1}));
  list.items[2].clipped = true;
  list.items[2].clip = {100, 100, 10, 10};  // off the screen: nothing
  CapturedFrame f = Frame();
  EXPECT_EQ(At(f, 20, 10), kRed);
  EXPECT_EQ(At(f, 47, 23), kRed);
  EXPECT_EQ(At(f, 10, 10), kBlack);
  EXPECT_EQ(At(f, 20, 30), kBlack);
  EXPECT_EQ(At(f, 5, 44), kGreen);
}

struct UvCase {
  const char* name;
  Vec2 uvMin, uvMax;
  Rgba8 left, right, bottom, top;
};

TEST_F(DrawingTest, UvRectanglesSelectAndFlipThePicture) {
  // Red top-left, green top-right, blue bottom-left, white bottom-right.
  auto tex = Picture({{kRed, kGreen}, {kBlue, kWhite}});
  const UvCase cases[] = {
      {"whole", {0, 0}, {1, 1}, kRed, kGreen, kBlue, kRed},
      {"flipped x", {1, 0}, {0, 1}, kGreen, kRed, kWhite, kGreen},
      {"flipped y", {0, 1}, {1, 0}, kBlue, kWhite, kRed, kBlue},
      {"top row only", {0, 0.5f}, {1, 1}, kRed, kGreen, kRed, kRed},
  };
  for (const UvCase& c : cases) {
    list.items = {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, tex)};
    list.items[0].uvMin = c.uvMin;
    list.items[0].uvMax = c.uvMax;
    CapturedFrame f = Frame();
    EXPECT_EQ(At(f, 8, 56), c.left) << c.name << ": top left";
    EXPECT_EQ(At(f, 56, 56), c.right) << c.name << ": top right";
    EXPECT_EQ(At(f, 8, 8), c.bottom) << c.name << ": bottom left";
    EXPECT_EQ(At(f, 8, 40), c.top) << c.name << ": upper left";
  }
}

TEST_F(DrawingTest, RotatedQuadsFollowTheirCorners) {
  auto tex = Picture({{kRed, kBlue}});  // red left, blue right
  DrawItem q = Quad({0, 0, 64, 64}, {1, 1, 1, 1}, tex);
  // A quarter turn counter-clockwise: the picture's left edge now lies along the bottom.
  q.corners[0] = {64, 0};
  q.corners[1] = {64, 64};
  q.corners[2] = {0, 64};
  q.corners[3] = {0, 0};
  list.items = {q};
  CapturedFrame f = Frame();
  EXPECT_EQ(At(f, 32, 8), kRed);
  EXPECT_EQ(At(f, 32, 56), kBlue);

  // A diamond (45 degrees) leaves the screen corners empty and covers the centre.
  q = Quad({0, 0, 64, 64}, {0, 1, 0, 1});
  q.corners[0] = {32, 2};
  q.corners[1] = {62, 32};
  q.corners[2] = {32, 62};
  q.corners[3] = {2, 32};
  list.items = {q};
  f = Frame();
  EXPECT_EQ(At(f, 32, 32), kGreen);
  EXPECT_EQ(At(f, 4, 4), kBlack);
  EXPECT_EQ(At(f, 60, 60), kBlack);
}

TEST_F(DrawingTest, TintsGreyscaleAndAlpha) {
  struct Case {
    const char* name;
    Rgba8 texel;
    Color tint;
    bool grey;
    Rgba8 expected;
  };
  const Case cases[] = {
      {"white tinted red", kWhite, {1, 0, 0, 1}, false, kRed},
      {"untinted", {10, 200, 30, 255}, {1, 1, 1, 1}, false, {10, 200, 30, 255}},
      {"greyscale", {200, 100, 50, 255}, {1, 1, 1, 1}, true, {124, 124, 124, 255}},
      {"greyscale then tinted", {200, 100, 50, 255}, {1, 0, 0, 1}, true, {124, 0, 0, 255}},
      {"half transparent over black", kWhite, {1, 1, 1, 0.5f}, false, {128, 128, 128, 255}},
      {"transparent texel", {255, 0, 0, 0}, {1, 1, 1, 1}, false, kBlack},
  };
  for (const Case& c : cases) {
    DrawItem q = Quad({0, 0, 64, 64}, c.tint, Picture({{c.texel}}));
    q.greyscale = c.grey;
    list.items = {q};
    const Rgba8 drawn = At(Frame(), 32, 32);
    EXPECT_TRUE(Near(drawn, c.expected)) << c.name << ": " << ::testing::PrintToString(drawn);
  }
  // Plain colour quads (no picture) blend the same way.
  list.items = {Quad({0, 0, 64, 64}, {0, 0, 1, 0.5f})};
  const Rgba8 drawn = At(Frame(), 32, 32);
  EXPECT_TRUE(Near(drawn, {0, 0, 128, 255})) << ::testing::PrintToString(drawn);
}

TEST_F(DrawingTest, FilledQuadsShowTheirPart) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    std::vector<std::pair<Vec2, bool>> probes;  // point, drawn
  };
  const Case cases[] = {
      {"horizontal from the left",
       FillMethod::kHorizontal,
       0,
       0.5f,
       true,
       {{{16, 32}, true}, {{48, 32}, false}}},
      {"horizontal from the right",
       FillMethod::kHorizontal,
       1,
       0.25f,
       true,
       {{{56, 32}, true}, {{40, 32}, false}}},
      {"vertical from the bottom",
       FillMethod::kVertical,
       0,
       0.25f,
       true,
       {{{32, 8}, true}, {{32, 24}, false}}},
      {"vertical from the top", FillMethod::kVertical, 1, 0.5f, true, {{{32, 56}, true}, {{32, 8}, false}}},
      {"radial from the bottom, clockwise",
       FillMethod::kRadial360,
       0,
       0.25f,
       true,
       {{{16, 16}, true}, {{48, 16}, false}, {{16, 48}, false}, {{48, 48}, false}}},
      {"radial from the bottom, counter-clockwise",
       FillMethod::kRadial360,
       0,
       0.25f,
       false,
       {{{48, 16}, true}, {{16, 16}, false}, {{48, 48}, false}}},
      {"radial from the top, three quarters",
       FillMethod::kRadial360,
       2,
       0.75f,
       true,
       {{{48, 48}, true}, {{48, 16}, true}, {{16, 16}, true}, {{16, 48}, false}}},
      {"nothing filled", FillMethod::kHorizontal, 0, 0, true, {{{2, 32}, false}, {{62, 32}, false}}},
  };
  for (const Case& c : cases) {
    DrawItem q = Quad({0, 0, 64, 64}, {1, 1, 1, 1}, Picture({{kWhite}}));
    q.fill = c.method;
    q.fillOrigin = c.origin;
    q.fillAmount = c.amount;
    q.fillClockwise = c.clockwise;
    list.items = {q};
    CapturedFrame f = Frame();
    for (auto [p, drawn] : c.probes)
      EXPECT_EQ(At(f, static_cast<int>(p.x), static_cast<int>(p.y)), drawn ? kWhite : kBlack)
          << c.name << " at " << p.x << "," << p.y;
  }
}

TEST_F(DrawingTest, TextsAreDrawnInsideTheirRectangleAndLaidOutOnce) {
  const DrawItem t = Text("Hello", 16, {0, 20, 64, 24});
  list.items = {t};
  CapturedFrame f = Frame();
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (At(f, x, y).r > 128) (y >= 20 && y < 44 ? inside : outside)++;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  const uint64_t rendered = fe->stats().textsRendered;
  Frame();
  EXPECT_EQ(fe->stats().textsRendered, rendered) << "the same text is drawn from the cache";
  list.items[0].text = "World";
  Frame();
  EXPECT_EQ(fe->stats().textsRendered, rendered + 1);
}

// A step title a narrow screen would wrap out of its plate stays on one line, in smaller letters.
TEST_F(DrawingTest, AOneLineTextShrinksToItsRectangleInsteadOfWrapping) {
  DrawItem t = Text("Pick a colour", 14, {0, 24, 64, 16}, true);
  const auto inkRows = [&](bool oneLine) {
    list.items = {t};
    list.items[0].oneLine = oneLine;
    CapturedFrame f = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (At(f, x, y).r > 128) (y >= 24 && y < 40 ? inside : outside)++;
    return std::pair{inside, outside};
  };
  const auto [wrappedIn, wrappedOut] = inkRows(false);
  EXPECT_GT(wrappedOut, 0) << "wrapped, the second line falls out of the rectangle";
  const auto [fittedIn, fittedOut] = inkRows(true);
  EXPECT_GT(fittedIn, 40);
  EXPECT_EQ(fittedOut, 0);
  // A text that fits keeps its size.
  t.text = "Hi";
  EXPECT_EQ(inkRows(true), inkRows(false));
}

TEST_F(DrawingTest, LinesHaveTheirWidth) {
  DrawItem l;
  l.kind = DrawKind::kLine;
  l.color = {0, 1, 0, 1};
  l.points = {{8, 32}, {32, 32}, {32, 56}};
  l.width = 6;
  list.items = {l};
  CapturedFrame f = Frame();
  EXPECT_EQ(At(f, 20, 32), kGreen);
  EXPECT_EQ(At(f, 20, 30), kGreen);
  EXPECT_EQ(At(f, 20, 38), kBlack);
  EXPECT_EQ(At(f, 32, 45), kGreen);
  EXPECT_EQ(At(f, 38, 45), kBlack);
}

TEST_F(DrawingTest, MeshesDrawTheirTrianglesAndDropBadIndices) {
  DrawItem m;
  m.kind = DrawKind::kMesh;
  m.texture = Picture({{kBlue, kBlue}, {kGreen, kGreen}});  // blue top, green bottom
  m.vertices = {{{0, 0}, {0, 0}}, {{64, 0}, {1, 0}}, {{0, 64}, {0, 1}}};
  m.indices = {0, 1, 2, 0, 1, 7};
  list.items = {m};
  CapturedFrame f;
  {
    LogCapture quiet;
    f = Frame();
  }
  EXPECT_EQ(At(f, 8, 4), kGreen);
  EXPECT_EQ(At(f, 4, 56), kBlue);
  EXPECT_EQ(At(f, 54, 54), kBlack);
}

TEST_F(DrawingTest, BlurSoftensOnlyItsRectangle) {
  list.items = {Quad({0, 0, 32, 64}, {1, 1, 1, 1})};
  DrawItem b;
  b.kind = DrawKind::kBlur;
  b.rect = {0, 32, 64, 32};  // the upper half
  b.blurRadius = 6;
  list.items.push_back(b);
  CapturedFrame f = Frame();
  const Rgba8 edge = At(f, 31, 48), after = At(f, 33, 48);
  EXPECT_GT(edge.r, 20);
  EXPECT_LT(edge.r, 235);
  EXPECT_GT(after.r, 20);
  EXPECT_EQ(At(f, 2, 48), kWhite);
  EXPECT_EQ(At(f, 62, 48), kBlack);
  // Below the blurred rectangle the edge stays sharp.
  EXPECT_EQ(At(f, 31, 16), kWhite);
  EXPECT_EQ(At(f, 32, 16), kBlack);
}

// A dialog's blur is made when it opens and drawn again while nothing behind it changes; a change
// behind it (here a picture's new texels) makes it again.
TEST_F(DrawingTest, ABlurIsKeptWhileItsBackgroundStays) {
  auto tex = Picture({{kRed, kGreen}, {kBlue, kWhite}});
  tex->Apply();
  list.items = {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, tex)};
  list.textures = {tex};
  DrawItem b;
  b.kind = DrawKind::kBlur;
  b.rect = {0, 0, 64, 64};
  b.blurRadius = 6;
  list.items.push_back(b);
  list.items.push_back(Quad({20, 20, 8, 8}, {1, 1, 0, 0.5f}));  // the dialog on top
  const CapturedFrame first = Frame();
  EXPECT_EQ(fe->stats().blursMade, 1u);
  const CapturedFrame again = Frame();
  EXPECT_EQ(fe->stats().blursMade, 1u);
  EXPECT_TRUE(again.texels == first.texels);
  tex->SetPixel32(0, 0, kBlack);
  tex->Apply();
  Frame();
  EXPECT_EQ(fe->stats().blursMade, 2u);
  list.items[1].blurRadius = 4;
  Frame();
  EXPECT_EQ(fe->stats().blursMade, 3u);
}

// Behind a dialog the game goes on: a picture that moves (a tween, an animation) or a particle does
// not make the blur again every frame. A particle is never blurred; a picture is blurred until it
// is seen to move, then the blur is made once more without it, and both are drawn over the kept
// blur, sharp. A real change behind the dialog (new texels) makes the blur again with everything.
TEST_F(DrawingTest, WhatMovesBehindADialogGoesOverItsKeptBlur) {
  auto tex = Picture({{kWhite, kBlack}, {kBlack, kWhite}});
  tex->Apply();
  DrawItem particle = Quad({40, 40, 6, 6}, {0, 1, 0, 1});
  particle.moving = true;
  DrawItem blur;
  blur.kind = DrawKind::kBlur;
  blur.rect = {0, 0, 64, 64};
  blur.blurRadius = 6;
  list.textures = {tex};
  auto frame = [&](float step) {
    list.items = {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, tex), Quad({4 + step, 4, 8, 8}, {1, 0, 0, 1}), particle,
                  blur, Quad({30, 2, 8, 8}, {0, 0, 1, 1})};
    list.items[2].corners[0].x += step;
    return Frame();
  };
  CapturedFrame f = frame(0);
  EXPECT_EQ(fe->stats().blursMade, 1u);
  EXPECT_EQ(fe->stats().blursInFrame, 1u);
  EXPECT_NE(At(f, 8, 8), kRed);  // blurred into the background
  EXPECT_EQ(At(f, 43, 43), kGreen);
  for (int step = 1; step <= 4; ++step) {
    f = frame(static_cast<float>(step));
    EXPECT_EQ(fe->stats().blursMade, 2u) << step;
    EXPECT_EQ(At(f, 8 + step, 8), kRed) << step;
    EXPECT_EQ(At(f, 43, 43), kGreen) << step;
    EXPECT_EQ(At(f, 34, 6), kBlue) << step;
  }
  tex->SetPixel32(0, 0, kRed);
  tex->Apply();
  f = frame(5);
  EXPECT_EQ(fe->stats().blursMade, 3u);
  EXPECT_NE(At(f, 13, 8), kRed);
  EXPECT_EQ(At(f, 43, 43), kGreen);
}

// Opaque pictures are copied instead of blended, and whatever a full-screen opaque picture covers
// is not drawn: the pixels are those of blending. The reference draws the same pictures with one
// corner texel a hair short of opaque, which sends them down the blending path.
TEST_F(DrawingTest, OpaquePicturesGiveTheBlendedPixels) {
  auto solid = [](Rgba8 corner) {
    auto t = Picture({{kRed, kGreen}, {kBlue, kWhite}}, 4);
    t->SetPixel32(0, 0, corner);
    return t;
  };
  const Rgba8 almost{0, 0, 255, 254};
  auto opaqueA = solid(kBlue), opaqueB = solid(kBlue), blendA = solid(almost), blendB = solid(almost);
  auto holed = Picture({{kRed, Rgba8{0, 0, 0, 0}}, {Rgba8{10, 200, 30, 128}, kWhite}});
  auto scene = [&](bool cover, std::shared_ptr<Texture> a, std::shared_ptr<Texture> b) {
    DrawList l;
    l.clearColor = {0.2f, 0.3f, 0.4f, 1};
    l.items.push_back(Quad({5, 5, 30, 30}, {1, 1, 1, 1}, holed));
    if (cover) l.items.push_back(Quad({-2, -2, 68, 68}, {1, 1, 1, 1}, a));
    l.items.push_back(Quad({10.5f, 10, 40, 20}, {1, 1, 1, 1}, b));
    l.items.push_back(Quad({30, 2, 33, 40}, {1, 1, 1, 1}, holed));
    l.items.push_back(Quad({12, 40, 16, 16}, {1, 1, 1, 1}, b));
    return l;
  };
  // Where the corner texel of each picture lands, give or take the filtering.
  auto nearCorner = [](int x, int y) {
    for (auto [cx, cy] : {std::pair{-2, -2}, {10, 10}, {12, 40}})
      if (std::abs(x - cx) <= 12 && std::abs(y - cy) <= 12) return true;
    return false;
  };
  for (bool cover : {false, true}) {
    SCOPED_TRACE(cover ? "under a full-screen picture" : "over the clear colour");
    const CapturedFrame f = Draw(*fe, scene(cover, opaqueA, opaqueB));
    auto reference = Headless(64, 64);
    ASSERT_TRUE(reference);
    const CapturedFrame expected = Draw(*reference, scene(cover, blendA, blendB));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (!nearCorner(x, y)) {
          ASSERT_EQ(At(f, x, y), At(expected, x, y)) << x << "," << y;
        }
  }
}

// A headless screen that draws only what is read: frames nobody reads cost no drawing, and the
// frame read shows what drawing every frame shows, textures changed in between included.
TEST(LazyDrawing, OnlyTheFrameReadIsDrawnWithTheSamePixels) {
  auto make = [](bool lazy) {
    FrontEndConfig c;
    c.headless = true;
    c.width = 64;
    c.height = 64;
    c.sound = false;
    c.drawOnlyWhenRead = lazy;
    return CreateSdlFrontEnd(c);
  };
  auto lazy = make(true), eager = make(false);
  ASSERT_TRUE(lazy && eager);
  auto tex = Picture({{kRed, kGreen}, {kBlue, kWhite}});
  tex->Apply();
  CapturedFrame a, b;
  for (int frame = 0; frame < 6; ++frame) {
    tex->SetPixel32(frame, frame, kBlack);
    tex->Apply();
    DrawList l;
    l.items = {Quad({2.0f * frame, 3, 40, 40}, {1, 1, 1, 1}, tex), Quad({30, 30, 10, 10}, {0, 0, 1, 0.5f})};
    l.textures = {tex};
    lazy->Draw(l);
    eager->Draw(l);
  }
  EXPECT_EQ(lazy->stats().texturesCreated, 0u) << "nothing drawn before the read";
  ASSERT_TRUE(lazy->ReadFrame(a) && eager->ReadFrame(b));
  a.UnpackTexels();
  b.UnpackTexels();
  EXPECT_EQ(lazy->stats().texturesCreated, 1u);
  EXPECT_TRUE(a.texels == b.texels);
  // Reading again draws nothing more.
  const uint64_t uploaded = lazy->stats().texelsUploaded;
  ASSERT_TRUE(lazy->ReadFrame(a));
  EXPECT_EQ(lazy->stats().texelsUploaded, uploaded);
}

// A fade draws its picture with a new alpha every frame: one tinted copy per frame, none when the
// same alphas come back (the fade played back), each frame as a drawer that never saw the picture
// draws it; new texels make the kept copies stale.
TEST_F(DrawingTest, AFadeBakesEachTintOnceAndKeepsIt) {
  auto tex = Picture({{{200, 100, 50, 255}, {10, 20, 250, 128}}});
  auto fade = [&](float alpha) {
    list.items = {Quad({0, 0, 64, 64}, {1, 0.8f, 0.6f, alpha}, tex)};
    return Frame();
  };
  const uint64_t before = fe->stats().tintsBaked;
  for (int step = 1; step <= 30; ++step) {
    const uint64_t baked = fe->stats().tintsBaked;
    fade(step / 30.0f);
    EXPECT_LE(fe->stats().tintsBaked, baked + 1) << "step " << step;
  }
  EXPECT_EQ(fe->stats().tintsBaked, before + 30);
  for (int step = 30; step >= 1; --step) {
    const CapturedFrame kept = fade(step / 30.0f);
    auto fresh = Headless(64, 64);
    ASSERT_TRUE(fresh);
    DrawList once = list;
    once.items[0].texture = Picture({{{200, 100, 50, 255}, {10, 20, 250, 128}}});
    EXPECT_EQ(kept.texels, Draw(*fresh, once).texels) << "step " << step;
  }
  EXPECT_EQ(fe->stats().tintsBaked, before + 30) << "the fade played back bakes nothing";

  tex->SetPixels32(std::vector<Rgba8>(static_cast<size_t>(tex->width()) * tex->height(), kGreen));
  tex->Apply();
  const Rgba8 shown = At(fade(0.5f), 2, 2);
  EXPECT_EQ(fe->stats().tintsBaked, before + 31);
  EXPECT_TRUE(Near(shown, {0, 102, 0, 255})) << ::testing::PrintToString(shown);
}

// Particles of one picture each take a colour of their own every frame: one new tint of a picture
// is baked a frame, the others are drawn with the renderer's colour, within a level of what a
// baked copy shows; a kept tint is drawn from its copy.
TEST_F(DrawingTest, OneNewTintOfAPictureIsBakedAFrame) {
  auto tex = Picture({{{200, 100, 50, 255}}});
  const Color tints[] = {{1, 0.5f, 0.5f, 1}, {0.5f, 1, 0.25f, 1}, {0.25f, 0.75f, 1, 1}, {1, 1, 0.5f, 0.5f}};
  for (size_t i = 0; i < std::size(tints); ++i)
    list.items.push_back(Quad({static_cast<float>(i) * 16, 0, 16, 16}, tints[i], tex));
  const uint64_t before = fe->stats().tintsBaked;
  const CapturedFrame many = Frame();
  EXPECT_EQ(fe->stats().tintsBaked, before + 1);
  EXPECT_EQ(fe->stats().mostTintsOfOnePictureInFrame, 1u);
  for (size_t i = 0; i < std::size(tints); ++i) {
    auto alone = Headless(64, 64);
    ASSERT_TRUE(alone);
    DrawList one;
    one.items = {list.items[i]};
    const Rgba8 baked = At(Draw(*alone, one), static_cast<int>(i) * 16 + 8, 8);
    EXPECT_TRUE(Near(At(many, static_cast<int>(i) * 16 + 8, 8), baked, 1)) << "tint " << i;
  }
  Frame();
  EXPECT_EQ(fe->stats().tintsBaked, before + 2) << "the next frame bakes the next tint";
}

TEST_F(DrawingTest, TexturesUploadOnlyTheirChangedRectangle) {
  auto tex = Texture::Create(8, 8, "canvas");
  tex->SetPixels32(std::vector<Rgba8>(64, kRed));
  tex->Apply();
  list.items = {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, tex)};
  list.textures = {tex};
  Frame();
  const uint64_t first = fe->stats().texelsUploaded;
  EXPECT_EQ(first, 64u);

  tex->SetPixel32(0, 0, kBlue);  // not applied: the screen keeps the old texel
  EXPECT_EQ(At(Frame(), 2, 2), kRed);
  tex->Apply();
  CapturedFrame f = Frame();
  EXPECT_EQ(At(f, 2, 2), kBlue);
  EXPECT_EQ(At(f, 28, 2), kRed);
  EXPECT_EQ(fe->stats().texelsUploaded, first + 1);

  tex->SetPixel32(7, 7, kGreen);
  tex->SetPixel32(6, 5, kGreen);
  tex->Apply();
  Frame();
  EXPECT_EQ(fe->stats().texelsUploaded, first + 1 + 2 * 3);
}

// What can light no pixel (a panel at scale zero, a picture off the screen or wholly outside its
// clip rectangle) is neither drawn nor given a copy in the drawer; one that reaches the screen is.
TEST_F(DrawingTest, PicturesThatCannotShowAreNotUploaded) {
  auto tex = Picture({{kRed}});
  DrawItem flat = Quad({10, 10, 0, 0}, {1, 1, 1, 1}, tex);
  DrawItem off = Quad({70, 10, 20, 20}, {1, 1, 1, 1}, tex);
  DrawItem outsideClip = Quad({10, 10, 20, 20}, {1, 1, 1, 1}, tex);
  outsideClip.clipped = true;
  outsideClip.clip = {40, 40, 10, 10};
  list.items = {flat, off, outsideClip};
  const CapturedFrame hidden = Frame();
  EXPECT_EQ(fe->stats().texturesCreated, 0u);
  EXPECT_EQ(At(hidden, 20, 20), At(hidden, 60, 60)) << "nothing drawn";
  list.items = {Quad({60, 10, 20, 20}, {1, 1, 1, 1}, tex)};  // partly on the screen
  EXPECT_EQ(At(Frame(), 62, 12), kRed);
  EXPECT_EQ(fe->stats().texturesCreated, 1u);
}

TEST_F(DrawingTest, APictureThatDiesIsReleased) {
  auto tex = Picture({{kRed}});
  list.items = {Quad({0, 0, 64, 64}, {1, 0.5f, 1, 1}, tex)};
  Frame();
  EXPECT_EQ(fe->stats().cachedTextures, 1u);
  list.items.clear();
  tex.reset();
  Frame();
  EXPECT_EQ(fe->stats().cachedTextures, 0u);
  EXPECT_EQ(fe->stats().texturesReleased, fe->stats().texturesCreated);
  // A new picture, maybe at the dead one's address, is uploaded whole.
  auto again = Picture({{kGreen}});
  list.items = {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, again)};
  EXPECT_EQ(At(Frame(), 32, 32), kGreen);
}

// A translucent colour over the screen (a dialog's shade) is blended by the drawer itself: the
// software renderer's own pixels for every colour, alpha and pixel below, and its rectangles.
TEST(BlendFillTest, GivesTheSoftwareRenderersPixels) {
  struct Surfaces {
    SDL_Surface* mine;
    SDL_Surface* sdl;
    SDL_Renderer* renderer;
    Surfaces(int w, int h)
        : mine(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(sdl)) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~Surfaces() {
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(mine);
      SDL_FreeSurface(sdl);
    }
    uint32_t* Pixels(SDL_Surface* s) { return static_cast<uint32_t*>(s->pixels); }
    void Fill(const SDL_FRect& r, const SDL_Rect& clip, SDL_Color c) {
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer, &r);
      SDL_RenderFlush(renderer);
      ASSERT_TRUE(BlendFill(mine, r, clip, c));
    }
    bool Same() const {
      return std::memcmp(mine->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * sdl->h) == 0;
    }
  };

  // Every channel meets every value below it and every colour value, at every alpha: pixel x of
  // each row holds x in red (255 - x, 3x, ... in the others), row y is filled with colour y.
  {
    Surfaces s(256, 256);
    ASSERT_TRUE(s.mine && s.sdl && s.renderer);
    const SDL_Rect all{0, 0, 256, 256};
    for (int a = 0; a < 256; ++a) {
      for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
          s.Pixels(s.mine)[y * 256 + x] = s.Pixels(s.sdl)[y * 256 + x] =
              ((x * 3) & 255) << 24 | x << 16 | (255 - x) << 8 | ((x * 5) & 255);
      for (int y = 0; y < 256; ++y) {
        const SDL_Color c{static_cast<uint8_t>(y), static_cast<uint8_t>(255 - y), static_cast<uint8_t>(y * 7),
                          static_cast<uint8_t>(a)};
        s.Fill({0, static_cast<float>(y), 256, 1}, all, c);
      }
      ASSERT_TRUE(s.Same()) << "alpha " << a;
    }
  }
  // Rectangles between pixels, thinner than one, reaching off the surface, and clipped.
  {
    Surfaces s(61, 47);
    ASSERT_TRUE(s.mine && s.sdl && s.renderer);
    uint32_t seed = 5;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    auto coordinate = [&](int span) {
      return static_cast<float>(static_cast<int>(next() % (span * 40)) - span * 8) / 20.0f;
    };
    for (int i = 0; i < 61 * 47; ++i) s.Pixels(s.mine)[i] = s.Pixels(s.sdl)[i] = next() | 0xff000000u;
    for (int k = 0; k < 300; ++k) {
      const SDL_FRect r{coordinate(61), coordinate(47), static_cast<float>(next() % 1500) / 20.0f,
                        static_cast<float>(next() % 1100) / 20.0f};
      const SDL_Rect clip{static_cast<int>(next() % 30), static_cast<int>(next() % 20),
                          10 + static_cast<int>(next() % 60), 10 + static_cast<int>(next() % 40)};
      const uint32_t c = next();
      s.Fill(r, clip,
             {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
              static_cast<uint8_t>(c >> 24)});
      ASSERT_TRUE(s.Same()) << "fill " << k << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
  }
}

// A w x h picture of changing texels, opaque or with alphas of every kind.
std::shared_ptr<Texture> NoisePicture(int w, int h, uint32_t seed, bool opaque, const char* name) {
  std::vector<Rgba8> texels(static_cast<size_t>(w) * h);
  for (Rgba8& t : texels) {
    seed = seed * 1664525u + 1013904223u;
    t = {static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 24),
         opaque ? uint8_t{255} : static_cast<uint8_t>(seed >> 4)};
  }
  return Texture::FromTexels(w, h, std::move(texels), name);
}

// A large solid picture stretched (a backdrop on a big screen) is drawn straight onto the screen the
// first frame and from its kept copy after: the same pixels every frame, off the screen's edges too.
TEST(LargeStretch, TheFirstFrameDrawsWhatTheKeptCopyDoes) {
  auto fe = Headless(1100, 1000);
  ASSERT_TRUE(fe);
  auto backdrop = NoisePicture(550, 500, 4, true, "backdrop");
  DrawList l;
  l.clearColor = {0, 0, 0, 1};
  l.items = {Quad({-3.5f, -2, 1107, 1004}, {1, 1, 1, 1}, backdrop),
             Quad({100, 100, 50, 50}, {1, 0, 0, 0.5f})};
  const CapturedFrame first = Draw(*fe, l);
  EXPECT_EQ(fe->stats().scaledCopies, 0u);
  const CapturedFrame second = Draw(*fe, l);
  EXPECT_EQ(fe->stats().scaledCopies, 1u);
  const CapturedFrame third = Draw(*fe, l);
  EXPECT_TRUE(first.texels == second.texels);
  EXPECT_TRUE(second.texels == third.texels);
  // Bilinear from the picture: a screen pixel lies between the texels round its place.
  EXPECT_NE(At(first, 550, 500), kBlack);
}

// Stickers drawn as one flattened layer: the kept picture gives the pixels of drawing them one by
// one within the rounding of their blends where they are see-through, is not drawn again while they
// stay, takes an added sticker alone, and after any change shows what a screen that never saw the
// layer before shows (a lazy screen reads the same frame as a busy one).
TEST_F(DrawingTest, AFlatLayerIsDrawnOnceAndAddedToWithTheSamePixelsAsAFreshScreen) {
  auto soft = Picture(
      {{Rgba8{250, 40, 90, 255}, Rgba8{30, 200, 60, 140}}, {Rgba8{20, 70, 240, 60}, Rgba8{255, 255, 255, 0}}},
      4);
  auto backdrop = Picture({{kRed, kGreen}, {kBlue, kWhite}}, 32);
  constexpr uint64_t kLayer = 77;
  auto sticker = [&](int i) {
    DrawItem q = Quad({static_cast<float>((i * 7) % 40), static_cast<float>((i * 11) % 40), 20, 16},
                      {1, 1, 1, i % 4 == 3 ? 0.6f : 1.0f}, soft);
    if (i % 5 == 4) q.corners[2].x += 6;  // a turned one goes as triangles
    q.layer = kLayer;
    q.look = LookOf(q);
    return q;
  };
  auto scene = [&](int stickers, Vec2 pan) {
    DrawList l;
    l.clearColor = {0.2f, 0.3f, 0.4f, 1};
    l.items.push_back(Quad({0, 0, 64, 64}, {1, 1, 1, 1}, backdrop));
    for (int i = 0; i < stickers; ++i) {
      DrawItem q = sticker(i);
      for (Vec2& c : q.corners) c = c + pan;
      q.look = LookOf(q);
      l.items.push_back(q);
    }
    l.items.push_back(Quad({50, 50, 10, 10}, {0, 0, 0, 0.5f}));
    return l;
  };
  auto fresh = [](const DrawList& l) {
    auto screen = Headless(64, 64);
    return Draw(*screen, l);
  };
  auto drawnOneByOne = [&](DrawList l) {
    for (DrawItem& item : l.items) item.layer = 0;
    return fresh(l);
  };

  list = scene(12, {0, 0});
  const CapturedFrame first = Frame();
  EXPECT_EQ(fe->stats().flatItemsDrawn, 12u);
  const CapturedFrame direct = drawnOneByOne(list);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_TRUE(Near(At(first, x, y), At(direct, x, y), 6)) << x << "," << y;

  EXPECT_TRUE(Frame().texels == first.texels);
  EXPECT_EQ(fe->stats().flatItemsDrawn, 12u) << "nothing drawn again while the stickers stay";
  EXPECT_EQ(fe->stats().flatPicturesShown, 2u);

  struct Step {
    const char* what;
    int stickers;
    Vec2 pan;
    uint64_t drawnAgain;
  };
  for (const Step& step : {Step{"a sticker added", 13, {0, 0}, 1}, Step{"the camera panned", 13, {3, -2}, 13},
                           Step{"the last sticker deleted", 12, {3, -2}, 12}}) {
    SCOPED_TRACE(step.what);
    list = scene(step.stickers, step.pan);
    const uint64_t before = fe->stats().flatItemsDrawn;
    const CapturedFrame f = Frame();
    EXPECT_EQ(fe->stats().flatItemsDrawn - before, step.drawnAgain);
    EXPECT_TRUE(f.texels == fresh(list).texels);
  }
}

// A large tinted see-through picture (a panel behind a grid on a big screen) is stretched once, in
// its first frame, and that frame shows what the later ones do.
TEST(LargeStretch, ATintedPanelIsStretchedOnceFromItsFirstFrame) {
  auto fe = Headless(1100, 1000);
  ASSERT_TRUE(fe);
  auto panel = NoisePicture(300, 380, 7, false, "panel");
  DrawList l;
  l.clearColor = {0.3f, 0.2f, 0.1f, 1};
  l.items = {Quad({40.5f, 10, 1019, 985}, {0.89f, 0.85f, 1, 1}, panel)};
  const CapturedFrame first = Draw(*fe, l);
  EXPECT_EQ(fe->stats().scaledCopies, 1u);
  const CapturedFrame second = Draw(*fe, l);
  EXPECT_EQ(fe->stats().scaledCopies, 1u);
  EXPECT_TRUE(first.texels == second.texels);
}

TEST(DrawingDeterminism, TheSameSceneGivesTheSamePixelsOnEveryScreen) {
  auto build = [] {
    DrawList l;
    l.clearColor = {0.9f, 0.8f, 0.85f, 1};
    auto tex = Picture({{kRed, kGreen, kBlue}, {kWhite, kBlack, kRed}});
    for (int i = 0; i < 12; ++i) {
      DrawItem q = Quad({i * 9.5f, i * 7.25f, 40, 30}, {1, 1 - i / 12.0f, 1, 0.8f}, tex);
      q.corners[2].x += i;  // a slanted one
      l.items.push_back(q);
    }
    l.items.push_back(Text("Sweet 1", 20, {10, 90, 100, 30}, true));
    DrawItem b;
    b.kind = DrawKind::kBlur;
    b.rect = {0, 0, 60, 60};
    l.items.push_back(b);
    return l;
  };
  auto a = Headless(120, 160), b = Headless(120, 160);
  ASSERT_TRUE(a && b);
  CapturedFrame fa = Draw(*a, build()), fb = Draw(*b, build());
  ASSERT_EQ(fa.texels.size(), fb.texels.size());
  EXPECT_TRUE(fa.texels == fb.texels);
}

}  // namespace
}  // namespace lip
