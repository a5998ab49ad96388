// What the drawer reads from draw items before it asks SDL for anything: the part of a filled
// picture that shows, whether an item can show at all, and the description a kept blur is keyed by.
#include <gtest/gtest.h>

#include <vector>

#include "draw_test_util.h"
#include "platform/render/texture.h"
#include "platform/sdl/sdl_draw_items.h"

namespace lip {
namespace {

using namespace lip::testing;

TEST(DrawItemsTest, AFilledPictureShowsItsPartOfTheSquare) {
  const struct {
    FillMethod fill;
    float amount;
    int origin;
    std::vector<Vec2> polygon;
  } cases[] = {
      {FillMethod::kNone, 0.3f, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {FillMethod::kHorizontal, 0.25f, 0, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
      {FillMethod::kHorizontal, 0.25f, 1, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
      {FillMethod::kVertical, 0.5f, 1, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
      {FillMethod::kVertical, 0, 0, {}},
      {FillMethod::kRadial360, 1, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      // A quarter clockwise from the bottom: the centre, the bottom middle, the bottom-left corner,
      // the left middle.
      {FillMethod::kRadial360, 0.25f, 0, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
  };
  for (const auto& c : cases) {
    DrawItem item = Quad({0, 0, 10, 10});
    item.fill = c.fill;
    item.fillAmount = c.amount;
    item.fillOrigin = c.origin;
    const std::vector<Vec2> poly = FillPolygon(item);
    ASSERT_EQ(poly.size(), c.polygon.size()) << static_cast<int>(c.fill) << " " << c.amount;
    for (size_t i = 0; i < poly.size(); ++i) {
      EXPECT_NEAR(poly[i].x, c.polygon[i].x, 1e-5f) << static_cast<int>(c.fill) << " point " << i;
      EXPECT_NEAR(poly[i].y, c.polygon[i].y, 1e-5f) << static_cast<int>(c.fill) << " point " << i;
    }
  }
}

TEST(DrawItemsTest, WhatCannotLightAPixelOfTheAreaDoesNotShow) {
  const struct {
    Rect rect;
    bool clipped;
    Rect clip;
    bool shows;
  } cases[] = {
      {{10, 10, 20, 20}, false, {}, true},
      {{10, 10, 0, 20}, false, {}, false},                // no area
      {{101.5f, 10, 20, 20}, false, {}, false},           // past the right edge
      {{100.5f, 10, 20, 20}, false, {}, true},            // within a pixel of it
      {{10, 10, 20, 20}, true, {50, 50, 10, 10}, false},  // outside its clip
      {{10, 10, 20, 20}, true, {25, 25, 10, 10}, true},
  };
  for (const auto& c : cases) {
    DrawItem item = Quad(c.rect);
    item.clipped = c.clipped;
    item.clip = c.clip;
    EXPECT_EQ(CanShow(item, 100, 100), c.shows) << c.rect.x << "," << c.rect.y << " " << c.rect.w;
  }
  DrawItem mesh;
  mesh.kind = DrawKind::kMesh;
  EXPECT_FALSE(CanShow(mesh, 100, 100));
}

TEST(DrawItemsTest, TheDescriptionChangesWithWhatTheItemDraws) {
  auto picture = Picture({{kRed}}, 2);
  const DrawItem base = Quad({1, 2, 3, 4}, {1, 1, 1, 1}, picture);
  auto describe = [](const DrawItem& item) {
    std::vector<uint64_t> out;
    DescribeItem(item, out);
    return out;
  };
  const std::vector<uint64_t> same = describe(base);
  EXPECT_EQ(describe(base), same);
  std::vector<DrawItem> changed(4, base);
  changed[0].color.a = 0.5f;
  changed[1].corners[2].x += 0.25f;
  changed[2].greyscale = true;
  changed[3].fillAmount = 0.5f;
  for (size_t i = 0; i < changed.size(); ++i) EXPECT_NE(describe(changed[i]), same) << "change " << i;
  // New texels of the same picture draw other pixels.
  picture->SetPixel32(0, 0, kBlue);
  picture->Apply();
  EXPECT_NE(describe(base), same);
}

}  // namespace
}  // namespace lip
