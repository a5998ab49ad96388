// Tweens as the game sees them: values per frame, the end frame and its order, start values read
// late, axis tweens, pause and kill, dead targets, time, loops, sequences and rotations.
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace lip {
namespace {

// The step of a 60 Hz frame. Thirty of them make the 0.5 s that several tests use as a duration,
// so frame 30 is the end frame there.
constexpr float kDt = 1.0f / 60.0f;

// The smallest concrete Renderer: it draws nothing and is here for the colour that Fade and Tint
// write.
class Tint final : public Renderer {
 public:
  void BuildDraw(DrawContext&) override {}
};
LIP_COMPONENT(Tint);

// GoogleTest builds a new fixture for each test, so no tween or node carries over from one test to
// the next.
class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below `engine`: members are initialised in the order they are declared, and both
  // this line and the next use the engine.
  Tweens& tweens = engine.Module<Tweens>();
  Node* node = engine.CreateNode("n");
};

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, EndsOnItsLastFrameWithTheFinalValueThenTheCallbackThenIsGone) {
  Vec3 seenInCallback;
  int calls = 0;
  Tween t = tweens.Move(node, {3, -2, 1}, 0.5f, {.onComplete = [&] {
                          seenInCallback = node->position();
                          ++calls;
                        }});
  // 29/60 s is about 0.483 s. With an OutQuad ease x is then about 2.997, near the target but not
  // on it, which the exact inequality below relies on.
  engine.RunFrames(29, kDt);
  EXPECT_TRUE(t.isPlaying());
  EXPECT_EQ(calls, 0);
  EXPECT_NE(node->position(), Vec3(3, -2, 1));
  engine.Frame(kDt);  // 30 frames of 1/60 s: exactly 0.5 s
  EXPECT_EQ(calls, 1);
  // Compared exactly: the end frame has to write the target itself, not a rounded ease result, and
  // has to do so before it runs the callback.
  EXPECT_EQ(seenInCallback, Vec3(3, -2, 1));
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(tweens.count(), 0u);
  engine.RunFrames(5, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, FollowsTheDefaultEaseFromTheValueAtItsFirstUpdate) {
  node->SetPosition({0, 0, 0});
  tweens.Move(node, {10, 0, 0}, 1.0f);
  node->SetPosition({2, 0, 0});  // moved after the tween was made: this is the start
  engine.Frame(0.25f);
  // OutQuad(0.25) is 1 - 0.75 * 0.75 = 0.4375, so x is 2 + 3.5 = 5.5. A start read when the tween
  // was made would give 4.375.
  EXPECT_NEAR(node->position().x, 2 + 8 * ease::OutQuad(0.25f), 1e-4f);
  engine.Frame(0.25f);
  EXPECT_NEAR(node->position().x, 2 + 8 * ease::OutQuad(0.5f), 1e-4f);
}

TEST_F(TweenTest, AxisTweensWriteOnlyTheirAxis) {
  node->SetLocalPosition({1, 1, 1});
  tweens.LocalMoveX(node, 5, 1.0f, {.ease = Ease::Linear});
  tweens.LocalMoveY(node, -3, 0.5f, {.ease = Ease::Linear});
  engine.Frame(0.25f);
  // x has done a quarter of 1 to 5, which is 2; y has done half of 1 to -3, which is -1.
  ExpectVec(node->localPosition(), {2, -1, 1});
  node->SetLocalPosition({node->localPosition().x, node->localPosition().y, 7});  // someone else moves z
  engine.Frame(0.25f);
  // z stays at 7 only if each axis tween leaves the other axes at their current values instead of
  // writing back a position remembered from its start.
  ExpectVec(node->localPosition(), {3, -3, 7});
  engine.Frame(0.5f);
  ExpectVec(node->localPosition(), {5, -3, 7});
}

TEST_F(TweenTest, WorldMovesUnderAMovedParent) {
  Node* child = node->AddChild("c");
  node->SetPosition({10, 0, 0});
  // The target is a world height. The child's world x of 10 comes from its parent, so its local x
  // has to stay 0.
  tweens.MoveY(child, 4, 0.5f);
  engine.Frame(0.5f);
  ExpectVec(child->position(), {10, 4, 0});
  ExpectVec(child->localPosition(), {0, 4, 0});
}

TEST_F(TweenTest, PauseHoldsResumeGoesOnKillStopsWithoutTheCallback) {
  int calls = 0;
  // Linear from 0 to 1 over 1 s, so x equals the time played and the checks below read as seconds.
  Tween t = tweens.Move(node, {1, 0, 0}, 1.0f, {.ease = Ease::Linear, .onComplete = [&] { ++calls; }});
  engine.Frame(0.25f);
  t.Pause();
  EXPECT_TRUE(t.alive());
  EXPECT_FALSE(t.isPlaying());
  // A full second passes while paused, enough to finish the tween if paused time counted.
  engine.RunFrames(10, 0.1f);
  EXPECT_NEAR(node->position().x, 0.25f, 1e-5f);
  t.Resume();
  engine.Frame(0.25f);
  EXPECT_NEAR(node->position().x, 0.5f, 1e-5f);
  t.Kill();
  EXPECT_FALSE(t.alive());
  // Another second, twice what the tween had left, so a tween that was still running would have
  // reached 1 and called back.
  engine.RunFrames(60, kDt);
  EXPECT_NEAR(node->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillAllOfANodeLeavesOtherNodesAlone) {
  Node* other = engine.CreateNode("o");
  auto* tint = node->AddComponent<Tint>();
  tweens.Move(node, {1, 0, 0}, 1);
  tweens.Fade(tint, 0, 1);
  Tween kept = tweens.Move(other, {1, 0, 0}, 1);
  // The fade counts too, although its target is a component: it belongs to the node that holds it.
  EXPECT_EQ(tweens.KillAll(node), 2);
  EXPECT_EQ(tweens.count(), 1u);
  EXPECT_TRUE(kept.alive());
}

TEST_F(TweenTest, TweenOfADestroyedNodeIsDroppedSilently) {
  int calls = 0;
  Tween t = tweens.Scale(node, {2, 2, 2}, 0.2f, {.onComplete = [&] { ++calls; }});
  engine.Frame(kDt);
  engine.Destroy(node);
  // Half a second, well past the 0.2 s duration, so a callback that still came at the planned end
  // would be seen.
  engine.RunFrames(30, kDt);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, InactiveNodesKeepTweening) {
  node->SetActive(false);
  tweens.Move(node, {1, 0, 0}, 0.5f);
  engine.RunFrames(30, kDt);
  EXPECT_EQ(node->position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, ScaledTimeUnlessUnscaled) {
  Node* real = engine.CreateNode("real");
  tweens.MoveX(node, 1, 1, {.ease = Ease::Linear});
  tweens.MoveX(real, 1, 1, {.ease = Ease::Linear, .unscaled = true});
  engine.SetTimeScale(0);
  // The unscaled tween plays 30/60 = 0.5 s while the scaled one gets no time at all.
  engine.RunFrames(30, kDt);
  EXPECT_EQ(node->position().x, 0);
  EXPECT_NEAR(real->position().x, 0.5f, 1e-4f);
  engine.SetTimeScale(2);
  // At scale 2 this quarter second counts as 0.5 s for the scaled tween.
  engine.Frame(0.25f);
  EXPECT_NEAR(node->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayAndSequenceStepsHandOnTheirLeftoverTime) {
  node->SetLocalScale({1, 1, 1});
  tweens.Play(TweenSequence()
                  .Then(tween::Scale(node, {2, 2, 2}, 0.1f).With(Ease::Linear))
                  .Then(tween::Interval(0.1f))
                  .Then(tween::Scale(node, {1, 1, 1}, 0.2f).With(Ease::Linear)),
              {.delay = 0.05f});
  engine.Frame(0.1f);  // 0.05 of delay, then half the way up
  ExpectVec(node->localScale(), {1.5f, 1.5f, 1.5f});
  engine.Frame(0.1f);  // up, and half the pause
  ExpectVec(node->localScale(), {2, 2, 2});
  engine.Frame(0.15f);  // the pause ends, then 0.1 of the way down, from where the step began
  // Half way from 2 back to 1. The last step has to read its start when it begins: read at Play,
  // the start would be 1 and the scale would show 1 here.
  ExpectVec(node->localScale(), {1.5f, 1.5f, 1.5f});
  engine.Frame(0.1f);
  ExpectVec(node->localScale(), {1, 1, 1});
  // The frames add up to 0.45 s, as do the delay and the three steps, so the sequence ends in this
  // very frame.
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    // A frame that lands on the end of a pass shows that end, not the start of the next: a restart
    // gives 1 at 0.5 s, not 0. The finishing cases list one extra frame to show that the value
    // then holds.
    std::vector<float> xs;  // x after each frame of 0.25 s, tween 0 -> 1 over 0.5 s, linear
    bool endsAlive;
  };
  const Case cases[] = {
      {"restart twice", 2, LoopType::kRestart, {0.5f, 1, 0.5f, 1, 1}, false},
      {"yoyo twice", 2, LoopType::kYoyo, {0.5f, 1, 0.5f, 0, 0}, false},
      {"yoyo three", 3, LoopType::kYoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, false},
      {"yoyo for ever", -1, LoopType::kYoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, true},
  };
  for (const Case& c : cases) {
    // A new node for each case, so that x starts at 0 whatever the case before left behind.
    Node* n = engine.CreateNode(c.name);
    int calls = 0;
    Tween t = tweens.MoveX(
        n, 1, 0.5f,
        {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type, .onComplete = [&] { ++calls; }});
    for (size_t i = 0; i < c.xs.size(); ++i) {
      engine.Frame(0.25f);
      EXPECT_NEAR(n->position().x, c.xs[i], 1e-5f) << c.name << " frame " << i;
    }
    EXPECT_EQ(t.alive(), c.endsAlive) << c.name;
    EXPECT_EQ(calls, c.endsAlive ? 0 : 1) << c.name;
    // The endless tween is still running here, and its callback refers to `calls`, which goes out
    // of scope with this pass.
    t.Kill();
  }
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
  node->SetPosition({1, 2, 0});
  tweens.Move(node, {3, 0, 0}, 0.5f, {.relative = true});
  engine.Frame(0.5f);
  // The offset is added to the start: 1 + 3 = 4, and y keeps its 2. Taken as an absolute target it
  // would end at {3, 0, 0}.
  ExpectVec(node->position(), {4, 2, 0});
}

TEST_F(TweenTest, EulerRotationTakesTheShortWayAndOvershootsWithOutElastic) {
  node->SetRotation(Quat::FromZ(10));
  // From 10 down to -21.473 is a turn of 31.473 degrees. The same target written as 338.527 would
  // be 328.527 degrees away going up.
  tweens.Rotate(node, Vec3{0, 0, -21.473f}, 0.5f, {.ease = Ease::OutElastic});
  float lowest = 0;
  for (int i = 0; i < 29; ++i) {
    engine.Frame(kDt);
    float z = node->rotation().ZDegrees();
    // Brings angles above 180 to their negative form, so that 338.527 counts as -21.473 and the
    // smallest angle is the furthest swing.
    if (z > 180) z -= 360;
    EXPECT_GT(z, -90) << "turned the long way at frame " << i;
    lowest = std::min(lowest, z);
  }
  EXPECT_LT(lowest, -21.473f - 10);  // the swing passes the target well before it settles
  engine.Frame(kDt);
  EXPECT_NEAR(node->rotation().ZDegrees(), 360 - 21.473f, 1e-3f);
}

TEST_F(TweenTest, QuaternionRotationReachesItsTarget) {
  const Quat to = Quat::Euler({0, 0, 90});
  tweens.LocalRotate(node, to, 0.5f, {.ease = Ease::Linear});
  engine.Frame(0.25f);
  EXPECT_NEAR(node->localRotation().ZDegrees(), 45, 1e-3f);
  engine.Frame(0.25f);
  // Exact, unlike the half-way check: the last frame has to store the given quaternion itself.
  EXPECT_EQ(node->localRotation(), to);
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndTintChangesTheColour) {
  auto* tint = node->AddComponent<Tint>();
  tint->color = {0.2f, 0.4f, 0.6f, 1};
  tweens.Fade(tint, 0, 0.5f, {.ease = Ease::Linear});
  engine.Frame(0.25f);
  EXPECT_EQ(tint->color.r, 0.2f);
  EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
  tweens.Tint(tint, {1, 1, 1, 1}, 0.25f, {.ease = Ease::Linear});
  engine.Frame(0.25f);
  // The fade and the tint both end in this frame, one writing alpha 0 and the other alpha 1. An
  // alpha of 1 needs the tint, made later, to write last.
  EXPECT_EQ(tint->color, (Color{1, 1, 1, 1}));
}

TEST_F(TweenTest, ATweenMadeByACallbackStartsNextFrame) {
  Tween second;
  tweens.MoveX(node, 1, 0.25f,
               {.onComplete = [&] { second = tweens.MoveX(node, 5, 1, {.ease = Ease::Linear}); }});
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 1);
  EXPECT_TRUE(second.alive());
  node->SetPosition({3, 0, 0});
  engine.Frame(0.5f);
  // From 3 towards 5, half way is 4. A start read inside the callback, when x was 1, would give 3.
  EXPECT_NEAR(node->position().x, 4, 1e-5f);  // its start was read in this frame
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensAndEndNodes) {
  Node* other = engine.CreateNode("o");
  Tween doomed = tweens.MoveX(other, 1, 1);
  // The callback runs while the tweens are being updated, so it removes another tween and its own
  // target in the middle of that pass.
  tweens.MoveX(node, 1, 0.1f, {.onComplete = [&] {
                 doomed.Kill();
                 engine.Destroy(node);
               }});
  // The first tween ends after about six frames; the rest run with both tweens gone.
  engine.RunFrames(10, kDt);
  EXPECT_FALSE(doomed.alive());
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ATweenWithoutATargetIsRefusedWithALogLine) {
  LogCapture log;
  // The refusal shows as a handle that is not alive, so a caller can ask the handle instead of
  // testing the node first.
  Tween t = tweens.Move(nullptr, {1, 0, 0}, 1);
  EXPECT_FALSE(t.alive());
  EXPECT_TRUE(log.Contains("tween without a live target"));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstUpdateAndEndlessZeroLoopsDoNotHang) {
  int calls = 0;
  tweens.MoveX(node, 2, 0, {.onComplete = [&] { ++calls; }});
  // A pass of no length uses up no time, so looping until the frame's time is spent would never
  // return. That Frame returns at all is part of this test.
  Tween spin = tweens.MoveY(node, 3, 0, {.loops = -1});
  engine.Frame(kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->position(), Vec3(2, 3, 0));
  EXPECT_TRUE(spin.alive());
}

}  // namespace
}  // namespace lip
