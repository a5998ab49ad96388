// The doodle board: an eraser over a 100 x 100 texel card of 1 x 1 units at the origin (texel
// (i, j) under the screen pixel (310 + i, 590 + j) of the reference screen), and line drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "paint/doodle.h"
#include "paint_scene.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

// Plays finger strokes on the eraser card and the line board and reads back texels, colliders and
// falling bodies. Each test gets its own engine with the reference camera, and input takes effect
// only when a frame runs, so each finger event is followed by RunFrames. Card builds an opaque
// picture whose erased texels can be recognised by alpha 0. The line tests draw through the same
// input and then inspect the nodes created under the board.
class Doodle : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetGameState();
    test::AddReferenceCamera(engine);
  }
  // At 100 texels per unit the picture is exactly as large as its 1 x 1 collider, so a touch hits
  // the card just where there are texels. The radius is set before the component's first frame.
  ColorTest* Card(int erSize) {
    cover = Texture::FromTexels(100, 100, std::vector<Rgba8>(100 * 100, Rgba8{200, 190, 210, 255}), "cover");
    Node* n = engine.CreateNode("Card");
    n->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(cover, {}, {0.5f, 0.5f}, 100);
    n->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* e = n->AddComponent<ColorTest>();
    e->erSize = erSize;
    engine.RunFrames(1);
    return e;
  }
  // The added half aims at the middle of a texel, so rounding cannot pick its neighbour.
  static Vec2 TexelPixel(float i, float j) { return {310 + i + 0.5f, 590 + j + 0.5f}; }
  static Vec2 Pixel(Vec2 world) { return {360 + world.x * 100, 640 + world.y * 100}; }
  // The card starts with alpha 255 everywhere, so a texel with alpha 0 must have been erased.
  int Erased(const ColorTest& e) const {
    int n = 0;
    for (Rgba8 t : e.texture()->GetPixels32()) n += t.a == 0;
    return n;
  }
  Input& input() { return engine.Module<Input>(); }

  Engine engine;
  std::shared_ptr<Texture> cover;
};

TEST_F(Doodle, APressErasesADiscWithTheLowerBoundsInclusive) {
  ColorTest* e = Card(5);
  input().FingerDown(0, TexelPixel(50, 50));
  engine.RunFrames(1);
  const Texture& t = *e->texture();
  EXPECT_EQ(t.GetPixel32(45, 50).a, 0) << "distance erSize to the left";
  EXPECT_EQ(t.GetPixel32(50, 45).a, 0) << "and below";
  EXPECT_EQ(t.GetPixel32(55, 50).a, 255) << "the box's upper bound is exclusive";
  EXPECT_EQ(t.GetPixel32(50, 55).a, 255);
  // Inside the box but outside the disc: 4 left and 4 down is a distance of about 5.66, more than
  // the radius 5.
  EXPECT_EQ(t.GetPixel32(46, 46).a, 255);
  EXPECT_EQ(cover->GetPixel32(50, 50).a, 255) << "the picture itself is never written";
  EXPECT_TRUE(e->Drawing);
  input().FingerUp(0, TexelPixel(50, 50));
  engine.RunFrames(1);
  EXPECT_FALSE(e->Drawing);
}

TEST_F(Doodle, ZeroRadiusErasesNothingOnThePressAndDraggingErasesTheSegment) {
  ColorTest* zero = Card(0);
  input().FingerDown(0, TexelPixel(50, 50));
  engine.RunFrames(1);
  // With radius 0 the box runs from 50 up to but not including 50, so it holds no texel at all.
  EXPECT_EQ(Erased(*zero), 0);
  input().FingerUp(0, TexelPixel(50, 50));
  engine.RunFrames(1);

  // The first card stays in the scene at the same place; from here on the checks read only the new
  // one.
  ColorTest* e = Card(3);
  input().FingerDown(0, TexelPixel(20, 50));
  engine.RunFrames(1);
  input().FingerMove(0, TexelPixel(60, 50));
  engine.RunFrames(1);
  // One move jumps 40 texels. Discs at the two ends would reach only about 3 texels each, so the
  // middle is clear only if the whole segment is erased.
  for (int i = 20; i <= 60; ++i) EXPECT_EQ(e->texture()->GetPixel32(i, 50).a, 0) << i;
  EXPECT_EQ(e->texture()->GetPixel32(40, 47).a, 0);
  EXPECT_EQ(e->texture()->GetPixel32(40, 53).a, 255) << "the box ends before erSize above";
  EXPECT_EQ(e->texture()->GetPixel32(40, 46).a, 255);
}

TEST_F(Doodle, SlidingOffTheCardAndBackJoinsTheStrokeAndTheEdgesClip) {
  ColorTest* e = Card(2);
  input().FingerDown(0, TexelPixel(10, 30));
  engine.RunFrames(1);
  // The card ends at x 0.5, so this point misses it, yet the stroke has to stay open until the
  // finger is lifted.
  input().FingerMove(0, Pixel({1.5f, 0.5f}));  // off every collider
  engine.RunFrames(1);
  EXPECT_TRUE(e->Drawing);
  input().FingerMove(0, TexelPixel(10, 70));
  engine.RunFrames(1);
  // The stroke left at row 30 and came back at row 70; the rows between are erased only if the
  // last point on the card is joined to the new one.
  for (int j = 30; j <= 70; ++j) EXPECT_EQ(e->texture()->GetPixel32(10, j).a, 0) << j;
  input().FingerUp(0, TexelPixel(10, 70));
  engine.RunFrames(1);
  // A press in the corner erases only what lies on the texture.
  input().FingerDown(0, TexelPixel(0, 0));
  engine.RunFrames(1);
  EXPECT_EQ(e->texture()->GetPixel32(0, 0).a, 0);
  // Radius 2 around texel 0 spans -2 to 1. The negative part is cut off, and texel 2 is already
  // past the exclusive upper bound.
  EXPECT_EQ(e->texture()->GetPixel32(2, 0).a, 255);
}

TEST_F(Doodle, LinesGetEdgesOfTheirLengthTurnedToTheirSlopeAndCanBeCleared) {
  Node* board = engine.CreateNode("Board");
  auto* draw = board->AddComponent<DrawPhysicsLine>();
  struct Case {
    Vec2 from, to;
    float degrees;
  };
  for (const Case& c : {Case{{0, 0}, {1, 1}, 45}, Case{{0, 1}, {1, 0}, -45}, Case{{1, 1}, {0, 0}, 45},
                        Case{{0, 0}, {0, 2}, 90}}) {
    input().FingerDown(0, Pixel(c.from));
    engine.RunFrames(1);
    input().FingerMove(0, Pixel((c.from + c.to) * 0.5f));
    engine.RunFrames(1);
    input().FingerUp(0, Pixel(c.to));
    engine.RunFrames(1);
    Node* line = board->child(board->childCount() - 1);
    ASSERT_EQ(line->name(), "Line");
    auto* lr = line->GetComponent<LineRenderer>();
    EXPECT_NEAR(lr->GetPosition(1).x, c.to.x, 1e-4f);
    Node* collider = line->child(0);
    ASSERT_EQ(collider->name(), "Collider");
    const Vec2 mid = (c.from + c.to) * 0.5f;
    EXPECT_NEAR(collider->position().x, mid.x, 1e-4f);
    EXPECT_NEAR(collider->position().y, mid.y, 1e-4f);
    EXPECT_NEAR(collider->localEulerAngles().z > 180 ? collider->localEulerAngles().z - 360
                                                     : collider->localEulerAngles().z,
                c.degrees, 1e-3f);
    auto* edge = collider->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_NEAR(edge->points()[1].x - edge->points()[0].x, Length(c.to - c.from), 1e-4f);
  }
  EXPECT_EQ(draw->lineCount(), 4u);
  draw->ClearLines();
  engine.RunFrames(1);
  EXPECT_EQ(board->childCount(), 0u);
}

// A tap draws no line: nothing shows, so nothing of no length is left for the candies to meet;
// nor does a press on a control, which is the control's.
TEST_F(Doodle, ATapOrAPressOnAControlLeavesNoLine) {
  Node* board = engine.CreateNode("Board");
  auto* draw = board->AddComponent<DrawPhysicsLine>();
  const size_t colliders = engine.Module<Physics2D>().colliderCount();
  input().FingerDown(0, Pixel({0.5f, 0.5f}));
  engine.RunFrames(1);
  input().FingerUp(0, Pixel({0.5f, 0.5f}));
  engine.RunFrames(2);
  EXPECT_EQ(draw->lineCount(), 0u);
  EXPECT_EQ(board->childCount(), 0u);
  EXPECT_EQ(engine.Module<Physics2D>().colliderCount(), colliders);

  Node* canvas = engine.CreateNode("Canvas");
  canvas->AddComponent<Canvas>();
  Node* button = canvas->AddChild("Candies");
  button->SetSize({200, 200});
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  engine.RunFrames(1);
  input().FingerDown(0, {360, 640});
  engine.RunFrames(1);
  input().FingerMove(0, {400, 660});
  engine.RunFrames(1);
  input().FingerUp(0, {400, 660});
  engine.RunFrames(2);
  EXPECT_EQ(draw->lineCount(), 0u) << "the press was the button's";
  EXPECT_EQ(engine.Module<Physics2D>().colliderCount(), colliders);
}

TEST_F(Doodle, TheCardIsBilinearAndClampedAndCanBeRenewed) {
  ColorTest* e = Card(5);
  EXPECT_EQ(e->texture()->filterMode(), FilterMode::Bilinear);
  EXPECT_EQ(e->texture()->wrapMode(), WrapMode::Clamp);
  input().FingerDown(0, TexelPixel(50, 50));
  engine.RunFrames(1);
  input().FingerUp(0, TexelPixel(50, 50));
  engine.RunFrames(1);
  ASSERT_GT(Erased(*e), 0);
  e->Renew();
  EXPECT_EQ(Erased(*e), 0);
  EXPECT_EQ(e->texture()->GetPixels32(), cover->GetPixels32());
  e->EraseAll();
  EXPECT_EQ(Erased(*e), 100 * 100);
}

TEST_F(Doodle, CandiesFallOntoALineAndRestOnIt) {
  Node* board = engine.CreateNode("Board");
  board->AddComponent<DrawPhysicsLine>();
  input().FingerDown(0, Pixel({-2, -1}));
  engine.RunFrames(1);
  // A press and a release without a move between them are enough to draw a line.
  input().FingerUp(0, Pixel({2, -1.2f}));
  engine.RunFrames(1);
  Node* candyRoot = engine.CreateNode("Candies");
  auto* fall = candyRoot->AddComponent<CandyFall>();
  fall->count = 3;
  // Keeps the candies well within the line, which reaches from x -2 to 2.
  fall->spawnHalfWidth = 1;
  fall->spawnY = 2;
  engine.RunFrames(240);
  ASSERT_EQ(fall->bodies().size(), 3u);
  int resting = 0;
  // Between x -1 and 1 the line lies at about -1.05 to -1.15. A candy above -1.4 has not fallen
  // through, and one below 0 has really dropped from its start at 2. The handle is tested first
  // because a candy may be gone by now.
  for (const Handle<Node>& c : fall->bodies())
    if (c.get() && c->activeSelf() && c->position().y > -1.4f && c->position().y < 0) ++resting;
  EXPECT_GE(resting, 1) << "candies lie on the line instead of falling through";
}

}  // namespace
}  // namespace lip
