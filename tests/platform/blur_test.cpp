// The background blur: one blur item over the node's rectangle on the screen.
#include "platform/render/blur.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace lip {
namespace {

class BlurTest : public DrawTest {
 protected:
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
  blur->strength = 4;
  DrawList list;
  DrawContext ctx;
  ctx.list = &list;
  ctx.screenSpace = true;
  ctx.alpha = 0;
  blur->BuildDraw(ctx);
  EXPECT_TRUE(list.items.empty());
}

}  // namespace
}  // namespace lip
