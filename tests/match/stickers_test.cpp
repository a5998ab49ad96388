// Stickers and the drag helpers: the edit handle's angle, the press and drag rectangles, the
// spring-back drags, the tilt with its two rules and the upright child.
#include <gtest/gtest.h>

#include <cmath>

#include "match_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/input.h"
#include "state/touch.h"
#include "tools/drag.h"
#include "tools/stickers.h"

namespace lip::test {
namespace {

// Drives the sticker and drag components with scripted finger input on a small scene seen by a
// camera at z -10. Finger and Lift turn world points into pixels, feed them to the input module
// and run one frame, so that what a test calls or reads next sees the new pointer. Some components
// get their pointer handlers called directly after that; others are left to react during the
// frame. The selected sticker is static state shared between tests, so SetUp clears it.
class Stickers : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    Utility::ResetForTests();
    Deco::currentDeco = nullptr;
    Node* cam = engine().CreateNode("Main Camera");
    cam->AddComponent<Camera>();
    cam->SetLocalPosition({0, 0, -10});
  }
  Input& input() { return engine().Module<Input>(); }
  // World units to pixels of the 720 x 1280 screen.
  static Vec2 Pixel(Vec2 w) { return {360 + w.x * 100, 640 + w.y * 100}; }
  // Moves finger 0 unless `down` is set. A stroke therefore has to start with Finger(w, true) and
  // end with Lift before the next press.
  void Finger(Vec2 world, bool down = false) {
    if (down)
      input().FingerDown(0, Pixel(world));
    else
      input().FingerMove(0, Pixel(world));
    engine().RunFrames(1);
  }
  void Lift(Vec2 world) {
    input().FingerUp(0, Pixel(world));
    engine().RunFrames(1);
  }
};

TEST_F(Stickers, EditHandlePointsTheLowerRightCornerAtTheFinger) {
  const struct {
    Vec2 d;
    float angle;
  } cases[] = {{{0, 1}, 135}, {{1, 0}, 45}, {{0, -1}, 315}, {{-1, 0}, 225}};
  // Adding 360 before the remainder folds negative results into 0 to 360, so -45 and 315 compare
  // as the same angle.
  for (const auto& c : cases)
    EXPECT_NEAR(std::fmod(Deco::EditAngle(c.d) + 360, 360), c.angle, 1e-3f) << c.d.x << ", " << c.d.y;
}

TEST_F(Stickers, PressAndDragKeepTheStickerInTheirOwnRectangles) {
  Node* container = engine().CreateNode("Stickers");
  Node* s = container->AddChild("Sticker");
  s->AddComponent<Image>();
  // The frame must be the first child, because the checks below reach it as child(0).
  s->AddChild("Frame")->SetActive(false);
  auto* drag = s->AddComponent<DiamondStickerDrag>();
  Node* other = container->AddChild("Other");
  auto* otherDeco = other->AddComponent<Deco>();
  other->AddChild("Frame");
  s->AddComponent<Deco>();
  engine().RunFrames(10);  // both have selected themselves once
  // Selects the other sticker last, so the final checks start from a selection and a frame that
  // the press has to take away.
  otherDeco->SelectDeco();

  // Pointer x 0 gives 0.3, while 3.5 and -3.5 stop at 2.26 and -2.26. In y a press is held between
  // -2.5 and 0.2 and a drag between -1.5 and 1.2, so the same pointer ends one unit higher when
  // dragged.
  const struct {
    Vec2 pointer;
    bool press;
    Vec2 at;
  } moves[] = {
      {{0, -6}, true, {0.3f, -2.5f}},      // far below the face: a press goes lower than a drag may
      {{0, -6}, false, {0.3f, -1.5f}},     // the first drag lifts it
      {{3.5f, 5}, false, {2.26f, 1.2f}},   // far right and high
      {{-3.5f, 5}, true, {-2.26f, 0.2f}},  // a press stays lower
  };
  for (const auto& m : moves) {
    // The fourth row presses again while finger 0 is still down from the rows before, so it is
    // lifted first. On the first row nothing touches the screen and this is skipped.
    if (m.press && input().touchCount() > 0) Lift(m.pointer);
    Finger(m.pointer, m.press);
    if (m.press)
      drag->OnPointerDown({});
    else
      drag->OnDrag({});
    EXPECT_NEAR(s->position().x, m.at.x, 1e-4f) << m.pointer.x << ", " << m.pointer.y;
    EXPECT_NEAR(s->position().y, m.at.y, 1e-4f) << m.pointer.x << ", " << m.pointer.y;
  }
  // The press shows its frame, lets the other sticker's go, and selects nobody.
  EXPECT_TRUE(s->child(0)->activeSelf());
  EXPECT_FALSE(other->child(0)->activeSelf());
  EXPECT_EQ(Deco::currentDeco.get(), nullptr);
  drag->OnPointerUp({});
  EXPECT_EQ(s->GetComponent<Image>()->color.a, 0.0f) << "released, only the sprite shows it";
}

TEST_F(Stickers, DeleteWithoutItsSoundsKeepsTheSticker) {
  Node* s = engine().CreateNode("Sticker");
  auto* deco = s->AddComponent<Deco>();
  s->AddChild("Frame");
  engine().RunFrames(10);
  EXPECT_EQ(Deco::currentDeco.get(), deco) << "selected 0.1 s after it first runs";
  // At this point neither CommonSound nor a DeleteSound holder exists, and the sticker has to
  // survive the call.
  deco->DelelteDeco();
  engine().RunFrames(1);
  EXPECT_NE(engine().FindNode("Sticker"), nullptr);
  // With the shared sound and the frame's sound holders it goes, with its frame.
  Node* shared = engine().CreateNode("Sound");
  shared->AddComponent<SoundSource>();
  deco->CommonSound = shared;
  // The holder is looked for by its place and name: a child called DeleteSound under the frame,
  // which is the sticker's child 0.
  s->child(0)->AddChild("DeleteSound")->AddComponent<SoundSource>();
  deco->DelelteDeco();
  engine().RunFrames(1);
  EXPECT_EQ(engine().FindNode("Sticker"), nullptr);
  // Nothing resets the selection here; the static handle has to read null once its sticker is
  // gone.
  EXPECT_EQ(Deco::currentDeco.get(), nullptr);
}

TEST_F(Stickers, UiObjectDragSpringsBackWhereverItIsReleased) {
  Node* item = engine().CreateNode("Item");
  // The place is set before the component is added and first runs, since (1, 2) is where the
  // release must bring the item back to.
  item->SetPosition({1, 2, 0});
  item->AddChild("Glow");
  auto* d = item->AddComponent<UiObjectDrag>();
  engine().RunFrames(1);
  Finger({-1, -1}, true);
  d->OnPointerDown({});
  EXPECT_FALSE(item->child(0)->activeSelf());
  EXPECT_NEAR(item->localEulerAngles().z, 30, 1e-3f);
  // The item rides half a unit left of the pointer and, as the drag below shows, half a unit under
  // it: -1 gives -1.5 and -3 gives -3.5.
  EXPECT_NEAR(item->position().x, -1.5f, 1e-4f);
  Finger({2, -3});
  d->OnDrag({});
  EXPECT_NEAR(item->position().y, -3.5f, 1e-4f);
  d->OnPointerUp({});
  // No frame runs between the release and these checks, so position and tilt must be restored
  // inside OnPointerUp itself.
  EXPECT_NEAR(item->position().x, 1, 1e-4f);
  EXPECT_NEAR(item->position().y, 2, 1e-4f);
  EXPECT_NEAR(item->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(Stickers, DragObjectFollowsTheFirstTouchAndDragAnimKeepsItsOffset) {
  Node* follower = engine().CreateNode("Follower");
  follower->SetPosition({1, 1, 0});
  follower->AddComponent<DragObject>();
  Node* held = engine().CreateNode("Held");
  held->SetPosition({-1, -1, 0});
  held->SetLocalScale({0.5f, 0.5f, 1});
  held->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  auto* anim = held->AddComponent<DragAnim>();
  anim->x = 0.7f;
  anim->y = 0.8f;
  engine().RunFrames(1);

  // The collider of 2 x 2 at scale 0.5 covers x and y from -1.5 to -0.5, so this press hits the
  // held node. The follower at (1, 1) has no collider and jumps to the finger anyway.
  Finger({-1.2f, -0.9f}, true);
  EXPECT_NEAR(follower->position().x, -1.2f, 1e-3f);
  EXPECT_TRUE(anim->detected);
  EXPECT_NEAR(held->localScale().x, 0.7f, 1e-5f);
  // The press was at (-1.2, -0.9) on a node at (-1, -1), an offset of (0.2, -0.1). Added to the
  // finger at (0.8, 0.1) it gives (1.0, 0.0).
  Finger({0.8f, 0.1f});
  EXPECT_NEAR(held->position().x, 1.0f, 1e-3f) << "the press offset is kept";
  EXPECT_NEAR(held->position().y, 0.0f, 1e-3f);
  Lift({0.8f, 0.1f});
  EXPECT_NEAR(follower->position().x, 1, 1e-4f) << "back where it was created";
  EXPECT_FALSE(anim->detected);
  EXPECT_NEAR(held->localScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(held->position().x, 1.0f, 1e-3f) << "dropped where it was let go";
}

TEST_F(Stickers, RotateFollowsOneOfItsTwoRulesAndSwingsBackToRest) {
  const Vec2 origin{360, 1280 / 2.3f};
  // The plain rule returns mouseX and ignores the pointer. The smooth rule compares the pointer
  // with the origin at about (360, 556.5): right and below or left and above gives -86, the other
  // two quarters 114.
  const struct {
    bool smooth;
    float mouseX;
    Vec2 pointer;
    float angle;
  } cases[] = {
      {false, 7, {600, 100}, 7},  {true, 7, {600, 100}, -86},
      {true, 7, {100, 100}, 114}, {true, 7, {600, 900}, 114},
      {true, 7, {100, 900}, -86}, {true, 7, {360, 100}, 114},  // on the origin's x: not right
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Rotate::TargetAngle(c.smooth, {c.mouseX, 0, 0}, c.pointer, origin), c.angle, 1e-4f);

  Node* tool = engine().CreateNode("Tool");
  // The word `class` makes the name mean the type even where a function called Rotate is in scope.
  // In Rotate::TargetAngle it is not needed, as lookup before :: ignores functions.
  auto* r = tool->AddComponent<class Rotate>();
  engine().RunFrames(1);
  EXPECT_NEAR(r->screenOrigin.y, 1280 / 2.3f, 1e-3f);
  Finger({0.5f, 0}, true);
  r->OnMouseDown();
  engine().RunFrames(30);
  EXPECT_NEAR(tool->eulerAngles().z, 5, 0.5f) << "the plain rule follows the pointer's x";
  r->OnMouseUp();
  engine().RunFrames(35);
  float z = tool->eulerAngles().z;
  // Angles read back may lie between 180 and 360, so they are made signed before the comparison:
  // 350 would become -10.
  if (z > 180) z -= 360;
  EXPECT_NEAR(z, Rotate::kRestAngle, 0.05f);
}

TEST_F(Stickers, RotationLockKeepsAChildUprightUnderATurnedParent) {
  Node* parent = engine().CreateNode("Frame");
  Node* child = parent->AddChild("Icon");
  child->AddComponent<RotationLock>();
  parent->SetLocalEulerAngles({0, 0, 70});
  engine().RunFrames(1);
  // A quaternion and its negative are the same rotation, hence the absolute value: upright means w
  // is 1 or -1. A child that turned with its parent by 70 degrees would show cos 35, about 0.82.
  EXPECT_NEAR(std::abs(child->rotation().w), 1, 1e-5f);
}

}  // namespace
}  // namespace lip::test
