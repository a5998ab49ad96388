// Canvases lay interface nodes out in reference pixels at any screen size, in every render mode,
// and report where each node is on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "ui_scene.h"

namespace lip {
namespace {

using test::ExpectNear;

TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightOnALogScale) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{720, 1280}, 0, 1},        {{720, 1280}, 1, 1},
      {{1080, 1920}, 0.5f, 1.5f}, {{1440, 1280}, 0, 2},
      {{1440, 1280}, 1, 1},       {{1440, 1280}, 0.5f, std::sqrt(2.0f)},
      {{720, 1560}, 0, 1},        {{720, 1560}, 1, 1560.0f / 1280},
      {{1440, 1280}, 7, 1},  // the match is kept within 0..1
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {720, 1280}, c.match), c.expected, 1e-5f)
        << c.screen.x << " x " << c.screen.y << " match " << c.match;
}

class CanvasTest : public test::UiScene {};

TEST_F(CanvasTest, OverlayLaysOutReferencePixelsOnALargerScreen) {
  Screen::SetSize(1080, 1920);
  Canvas* c = MakeCanvas("ui");
  Image* img = MakeImage(c->node(), "button", {100, 200}, {100, 50});
  Frame();
  EXPECT_EQ(c->node()->size(), (Vec2{720, 1280}));
  const Rect r = ScreenRectOf(*img->node());
  EXPECT_NEAR(r.x, 540 + 150 - 75, 1e-3);
  EXPECT_NEAR(r.y, 960 + 300 - 37.5, 1e-3);
  EXPECT_NEAR(r.w, 150, 1e-3);
  EXPECT_NEAR(r.h, 75, 1e-3);
  // Overlay world units are screen pixels.
  ExpectNear(img->node()->position().xy(), {690, 1260});
}

TEST_F(CanvasTest, ANodeShowsOnTheScreenWhileAnyOfItIsInside) {
  Canvas* c = MakeCanvas("ui");
  Image* img = MakeImage(c->node(), "card", {0, 0}, {100, 50});
  struct Case {
    Vec2 position;
    float scale;
    bool shows;
  };
  // The middle, half past the right edge, wholly past it, below the bottom, at scale nothing.
  for (const Case k : {Case{{0, 0}, 1, true}, Case{{380, 0}, 1, true}, Case{{420, 0}, 1, false},
                       Case{{0, -680}, 1, false}, Case{{0, 0}, 0, false}}) {
    img->node()->SetLocalPosition({k.position.x, k.position.y, 0});
    img->node()->SetLocalScale({k.scale, k.scale, 1});
    EXPECT_EQ(ShowsOnScreen(*img->node()), k.shows) << k.position.x << "," << k.position.y << " x" << k.scale;
  }
}

TEST_F(CanvasTest, CameraCanvasShowsTheSameLayoutAndItsNodesLiveInWorldUnits) {
  Canvas* overlay = MakeCanvas("overlay");
  Canvas* cam = MakeCanvas("camera", CanvasRenderMode::kScreenSpaceCamera);
  cam->planeDistance = 50;
  Image* a = MakeImage(overlay->node(), "a", {100, -300}, {80, 40});
  Image* b = MakeImage(cam->node(), "b", {100, -300}, {80, 40});
  Frame();
  const Rect ra = ScreenRectOf(*a->node()), rb = ScreenRectOf(*b->node());
  EXPECT_NEAR(ra.x, rb.x, 1e-3);
  EXPECT_NEAR(ra.y, rb.y, 1e-3);
  EXPECT_NEAR(ra.w, rb.w, 1e-3);
  // One reference pixel is one hundredth of a world unit here; the plane is in front of the camera.
  const Vec3 p = b->node()->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, -3, 1e-4);
  EXPECT_NEAR(p.z, -10 + 50, 1e-4);
  // The drawn quad matches the reported rectangle.
  const DrawItem& item = drawn().items.back();
  ExpectNear(item.corners[0], {rb.x, rb.y});
  ExpectNear(item.corners[2], {rb.xMax(), rb.yMax()});
}

TEST_F(CanvasTest, ACanvasBelowAScaledParentStillFitsTheScreen) {
  Node* level = engine.CreateNode("level");
  level->SetLocalScale({2, 2, 2});
  level->SetLocalPosition({5, 5, 0});
  Node* cn = level->AddChild("canvas");
  cn->AddComponent<CanvasScaler>();
  cn->AddComponent<Canvas>()->renderMode = CanvasRenderMode::kScreenSpaceCamera;
  Image* img = MakeImage(cn, "face", {0, 0}, {720, 1280});
  Frame();
  const Rect r = ScreenRectOf(*img->node());
  EXPECT_NEAR(r.x, 0, 1e-2);
  EXPECT_NEAR(r.y, 0, 1e-2);
  EXPECT_NEAR(r.w, 720, 1e-2);
  EXPECT_NEAR(r.h, 1280, 1e-2);
}

TEST_F(CanvasTest, WorldSpaceCanvasKeepsItsTransform) {
  Canvas* c = MakeCanvas("board", CanvasRenderMode::kWorldSpace);
  c->node()->SetLocalPosition({1, 0, 0});
  c->node()->SetLocalScale({0.01f, 0.01f, 1});
  Image* img = MakeImage(c->node(), "tile", {0, 100}, {100, 100});
  Frame();
  EXPECT_EQ(c->node()->localPosition(), (Vec3{1, 0, 0}));
  const Rect r = ScreenRectOf(*img->node());
  EXPECT_NEAR(r.x, 410, 1e-3);
  EXPECT_NEAR(r.y, 690, 1e-3);
  EXPECT_NEAR(r.w, 100, 1e-3);
}

TEST_F(CanvasTest, StretchedPanelCoversATallerScreen) {
  Screen::SetSize(720, 1560);
  Canvas* c = MakeCanvas("ui");
  Image* panel = MakeImage(c->node(), "panel", {}, {720, 1280});
  panel->node()->AddComponent<StretchToParent>();
  Image* bar = MakeImage(c->node(), "bar", {}, {10, 10});
  auto* s = bar->node()->AddComponent<StretchToParent>();
  s->top = 1460;  // a 100 px strip along the bottom
  bar->node()->SetPivot({0.5f, 0});
  Frame();
  EXPECT_EQ(ScreenRectOf(*panel->node()), (Rect{0, 0, 720, 1560}));
  EXPECT_EQ(ScreenRectOf(*bar->node()), (Rect{0, 0, 720, 100}));
}

// The expand mode fits the whole 720 x 1280 layout on any shape; anchored nodes follow the edges.
TEST_F(CanvasTest, ExpandedCanvasFitsTheReferenceAndAnchorsFollowTheEdges) {
  struct Shape {
    Vec2 screen;
    float scale;  // screen pixels per reference pixel
  };
  for (const Shape& shape : {Shape{{720, 1280}, 1}, Shape{{1080, 2400}, 1.5f}, Shape{{1536, 2048}, 1.6f},
                             Shape{{1280, 960}, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << shape.screen.x << "x" << shape.screen.y);
    Screen::SetSize(static_cast<int>(shape.screen.x), static_cast<int>(shape.screen.y));
    Canvas* c = MakeCanvas("ui");
    c->GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::kExpand;
    c->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;  // not used in this mode
    EXPECT_FLOAT_EQ(c->scaleFactor(), shape.scale);
    // A 96 px button 40 px below the top edge and 20 px right of the left edge.
    Image* home = MakeImage(c->node(), "home", {}, {96, 96});
    auto* a = home->node()->AddComponent<AnchorToParent>();
    a->anchor = {0, 1};
    a->offset = {68, -88};
    Image* bar = MakeImage(c->node(), "bar", {}, {720, 150});
    auto* b = bar->node()->AddComponent<AnchorToParent>();
    b->anchor = {0.5f, 1};
    b->offset = {0, -75};
    b->stretchWidth = true;
    // A half-scale panel hanging from 100 px below the top reaches as far above the bottom edge
    // on every shape: it grows by what the canvas has beyond 1280.
    Image* panel = MakeImage(c->node(), "panel", {}, {600, 1000});
    panel->node()->SetPivot({0.5f, 1});
    panel->node()->SetLocalScale({0.5f, 0.5f, 1});
    auto* g = panel->node()->AddComponent<AnchorToParent>();
    g->anchor = {0.5f, 1};
    g->offset = {0, -100};
    g->growHeight = true;
    Frame();
    const float s = shape.scale;
    const Rect p = ScreenRectOf(*panel->node());
    EXPECT_NEAR(p.y, 680 * s, 0.1);  // 1280 - 100 - 500 on the reference
    EXPECT_NEAR(p.yMax(), shape.screen.y - 100 * s, 0.1);
    const Rect h = ScreenRectOf(*home->node());
    EXPECT_NEAR(h.x, 20 * s, 1e-2);
    EXPECT_NEAR(h.yMax(), shape.screen.y - 40 * s, 1e-2);
    EXPECT_NEAR(h.w, 96 * s, 1e-2);
    const Rect r = ScreenRectOf(*bar->node());
    EXPECT_NEAR(r.x, 0, 1e-2);
    EXPECT_NEAR(r.w, shape.screen.x, 1e-2);
    EXPECT_NEAR(r.yMax(), shape.screen.y, 1e-2);
    // A tween may move an anchored node: it is placed again only when the canvas changes size.
    const Vec3 moved = home->node()->localPosition() + Vec3{0, 18, 0};
    home->node()->SetLocalPosition(moved);
    Frame();
    EXPECT_EQ(home->node()->localPosition(), moved);
    engine.Destroy(c->node());
    Frame();
  }
}

// A carousel's panel: it hangs from a layer that grows with the canvas, the carousel moves it and
// scales it away, and it reaches the same margin above the bottom edge when it shows.
TEST_F(CanvasTest, AGrowingPanelKeepsItsPlaceAndOneHeightAtEveryScale) {
  for (const Vec2 screen : {Vec2{720, 1280}, Vec2{1080, 2400}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Canvas* c = MakeCanvas("ui");
    c->GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::kExpand;
    Node* layer = c->node()->AddChild("layer");
    layer->SetSize({720, 1280});
    auto* a = layer->AddComponent<AnchorToParent>();
    a->anchor = {0.5f, 1};
    a->offset = {0, -640};
    a->growHeight = true;
    Image* panel = MakeImage(layer, "panel", {900, 540}, {600, 1000});  // waiting in a side slot
    panel->node()->SetPivot({0.5f, 1});
    panel->node()->SetLocalScale({0, 0, 1});
    panel->node()->AddComponent<GrowWithParent>()->scale = 0.5f;
    Frame();
    const float extra = screen.y / screen.x * 720 - 1280;
    EXPECT_NEAR(panel->node()->size().y, 1000 + extra / 0.5f, 0.1);
    EXPECT_EQ(panel->node()->localPosition(), (Vec3{900, 540, 0}));
    // The carousel brings it to the front.
    panel->node()->SetLocalPosition({0, 540, 0});
    panel->node()->SetLocalScale({0.5f, 0.5f, 1});
    Frame();
    const float s = screen.x / 720;
    const Rect p = ScreenRectOf(*panel->node());
    EXPECT_NEAR(p.yMax(), screen.y - 100 * s, 0.1);
    EXPECT_NEAR(p.y, 680 * s, 0.1);  // 1280 - 100 - 500 on the reference
    EXPECT_EQ(panel->node()->localPosition(), (Vec3{0, 540, 0}));
    engine.Destroy(c->node());
    Frame();
  }
}

TEST_F(CanvasTest, ScreenRectOfASpriteIsItsPictureThroughTheCamera) {
  Node* n = engine.CreateNode("sticker");
  n->SetLocalPosition({1, 1, 0});
  n->AddComponent<SpriteRenderer>()->sprite = MakeSprite(100, 50, {0, 0});
  EXPECT_EQ(ScreenRectOf(*n), (Rect{460, 740, 100, 50}));
  // Without a picture the node's rectangle counts, in world units.
  Node* bare = engine.CreateNode("bare");
  bare->SetSize({1, 1});
  EXPECT_EQ(ScreenRectOf(*bare), (Rect{310, 590, 100, 100}));
}

TEST_F(CanvasTest, ScreenPointsMapToNodeUnitsAndBack) {
  Canvas* c = MakeCanvas("ui", CanvasRenderMode::kScreenSpaceCamera);
  Image* img = MakeImage(c->node(), "pad", {-100, 50}, {200, 200});
  img->node()->SetLocalEulerAngles({0, 0, 90});
  Frame();
  const Vec2 screen = NodeToScreenPoint(*img->node(), {10, 0, 0});
  ExpectNear(screen, {260, 700});
  const Vec3 back = ScreenToNodePoint(*img->node(), screen);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

}  // namespace
}  // namespace lip
