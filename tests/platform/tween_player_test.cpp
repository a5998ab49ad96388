// Tween players set up like a scene file sets them: playing on activation, the operations by name,
// the start value they go back to, and what a copy of the node does.
#include "platform/anim/tween_player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace lip {
namespace {

using nlohmann::json;

// Supplies what field readers need to resolve references. Nodes are looked up from one root;
// pictures, textures and sounds all come back null, so only fields that do without them can be set
// here.
class SceneFields : public FieldContext {
 public:
  explicit SceneFields(Node* root) : root_(root) {}
  // An empty path means the root itself rather than a failed lookup.
  Node* ResolveNode(std::string_view path) override { return path.empty() ? root_ : root_->Find(path); }
  std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }

 private:
  // Borrowed: the node must outlive this context, which SetFields keeps only for the length of one
  // call.
  Node* root_;
};

// Sets the fields of a component from a scene-file object; false with the reason otherwise.
bool SetFields(Component& c, const json& fields, std::string* error = nullptr) {
  // Paths start at the component's own node, so "dot" finds a child of the node that holds the
  // player.
  SceneFields ctx(c.node());
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* f = c.type().FindField(name);
    // An unknown name fails without writing a reason; a failed read leaves that to the field's
    // reader. Fields set before the failure keep their new values.
    if (!f || !f->read(c, value, ctx, error)) return false;
  }
  return true;
}

class TweenPlayerTest : public ::testing::Test {
 protected:
  // A player that starts disabled, as the circles of a step wait for their turn.
  TweenPlayer* MakePlayer(const json& fields) {
    node->SetActive(false);  // as a scene loads: fields first, then life
    auto* p = node->AddComponent<TweenPlayer>();
    std::string error;
    EXPECT_TRUE(SetFields(*p, fields, &error)) << error;
    // Must come before the node is activated, or the tween would start at once. Tests start it
    // with SetEnabled(true) after placing the node.
    p->SetEnabled(false);
    node->SetActive(true);
    return p;
  }
  // Must stay above node, whose initializer calls it; members are initialized in the order they
  // are declared.
  Engine engine;
  Node* node = engine.CreateNode("circle");
};

TEST_F(TweenPlayerTest, SceneFieldsAreReadByName) {
  auto* p = MakePlayer({{"what", "localMove"},
                        {"endValue", {1, 2, 3}},
                        {"ease", "OutElastic"},
                        {"loops", -1},
                        {"loopType", "Yoyo"},
                        {"autoKill", false}});
  EXPECT_EQ(p->what, TweenPlayer::What::kLocalMove);
  EXPECT_EQ(p->endValue, Vec3(1, 2, 3));
  EXPECT_EQ(p->ease, Ease::OutElastic);
  EXPECT_EQ(p->loops, -1);
  EXPECT_EQ(p->loopType, LoopType::kYoyo);
  EXPECT_FALSE(p->autoKill);

  // Each value is of the right JSON type but names no known choice, so the reader must refuse it
  // and give a reason.
  const std::pair<const char*, json> bad[] = {{"what", "Jump"}, {"ease", "Wobbly"}, {"loopType", "PingPong"}};
  for (const auto& [field, value] : bad) {
    std::string error;
    EXPECT_FALSE(SetFields(*p, {{field, value}}, &error)) << field;
    EXPECT_FALSE(error.empty()) << field;
  }
}

TEST_F(TweenPlayerTest, EnablingThePlayerStartsItsTween) {
  node->SetLocalScale({1, 1, 1});
  auto* p = MakePlayer({{"what", "Scale"}, {"endValue", {1.5, 1.5, 1}}, {"duration", 0.5}});
  // Shows that a disabled player leaves the scale alone on an active node.
  engine.RunFrames(10);
  EXPECT_EQ(node->localScale(), Vec3(1, 1, 1));
  p->SetEnabled(true);
  EXPECT_TRUE(p->isPlaying());
  engine.RunFrames(30);
  EXPECT_EQ(node->localScale(), Vec3(1.5f, 1.5f, 1));
  // This player does not set autoKill, and by default a finished tween does not stay alive.
  EXPECT_FALSE(p->tween().alive());
}

TEST_F(TweenPlayerTest, ActivatingTheNodeReplaysAFinishedTweenFromItsStart) {
  node->SetPosition({0, 0, 0});
  auto* p = MakePlayer({{"what", "Move"}, {"endValue", {2, 0, 0}}, {"duration", 0.25}, {"ease", "Linear"}});
  p->SetEnabled(true);
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 2);
  node->SetActive(false);
  node->SetActive(true);
  engine.Frame(0.125f);
  // Half of 0.25 seconds from 0 towards 2 gives 1. Starting again from the current position would
  // leave the node at 2.
  EXPECT_NEAR(node->position().x, 1, 1e-5f);
}

// The tween runs from 1 to 3 in one second at an even pace, so each expected position is 1 plus
// twice the time played. Each step continues from the state the one before it left.
TEST_F(TweenPlayerTest, OperationsByName) {
  node->SetPosition({1, 0, 0});
  auto* p = MakePlayer({{"what", "Move"},
                        {"endValue", {2, 0, 0}},
                        {"relative", true},
                        {"duration", 1},
                        {"ease", "Linear"},
                        {"autoPlay", false}});
  p->SetEnabled(true);
  engine.Frame(0.5f);
  EXPECT_EQ(node->position().x, 1) << "autoPlay off: nothing until asked";

  ASSERT_TRUE(CallOperation(*p, "DOPlay"));
  engine.Frame(0.5f);
  EXPECT_NEAR(node->position().x, 2, 1e-5f);  // halfway to start + 2
  CallOperation(*p, "DOPause");
  engine.Frame(0.5f);
  EXPECT_NEAR(node->position().x, 2, 1e-5f);
  CallOperation(*p, "DOPlay");
  engine.Frame(0.25f);
  // The paused half second does not count: 0.5 + 0.25 seconds played gives 2.5.
  EXPECT_NEAR(node->position().x, 2.5f, 1e-5f);
  CallOperation(*p, "DORewind");
  // Checked before any frame runs, because rewinding puts the node back at once.
  EXPECT_EQ(node->position().x, 1);
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 1) << "rewound, not playing";
  CallOperation(*p, "DORestart");
  engine.Frame(0.25f);
  EXPECT_NEAR(node->position().x, 1.5f, 1e-5f) << "relative to the first start, not to where it was";
  CallOperation(*p, "DOKill");
  engine.Frame(0.25f);
  // Killing leaves the node where it was, neither finishing the move nor going back.
  EXPECT_NEAR(node->position().x, 1.5f, 1e-5f);
}

TEST_F(TweenPlayerTest, WithoutAutoKillAFinishedTweenWaitsForRestart) {
  auto* p = MakePlayer({{"what", "Move"}, {"endValue", {1, 0, 0}}, {"duration", 0.25}, {"autoKill", false}});
  p->SetEnabled(true);
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 1);
  // Moves the node away by hand, so that any further write by the finished tween would show.
  node->SetPosition({5, 0, 0});
  p->DOPlay();
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 5) << "a kept, finished tween stays finished";
  p->DORestart();
  engine.Frame(0.25f);
  EXPECT_EQ(node->position().x, 1);
}

TEST_F(TweenPlayerTest, FadesTheTargetRendererAndSaysSoWhenThereIsNone) {
  // Hides the engine's own Sprite inside this test. It is a bare renderer that draws nothing and
  // only provides a colour to fade.
  class Sprite final : public Renderer {
   public:
    void BuildDraw(DrawContext&) override {}
  };
  Node* dot = node->AddChild("dot");
  auto* r = dot->AddComponent<Sprite>();
  auto* p = MakePlayer({{"what", "Fade"}, {"target", "dot"}, {"endAlpha", 0.25}, {"duration", 0.5}});
  p->SetEnabled(true);
  engine.Frame(0.5f);
  EXPECT_EQ(r->color.a, 0.25f);
  // Only alpha may change; the other channels keep their values.
  EXPECT_EQ(r->color.r, 1);

  LogCapture log;
  Node* lone = engine.CreateNode("lone");
  lone->SetActive(false);
  // Set while the node is inactive, so the player first starts as a fade. The node has no renderer
  // and no target is given, so activating it must log the problem.
  lone->AddComponent<TweenPlayer>()->what = TweenPlayer::What::kFade;
  lone->SetActive(true);
  EXPECT_TRUE(log.Contains("has nothing to fade"));
}

TEST_F(TweenPlayerTest, ACopyPlaysItsOwnTweenFromItsOwnStart) {
  node->SetPosition({0, 0, 0});
  auto* p = MakePlayer({{"what", "Move"}, {"endValue", {1, 0, 0}}, {"relative", true}, {"duration", 0.5}});
  p->SetEnabled(true);
  engine.Frame(0.5f);
  Node* copy = engine.Instantiate(*node);
  // Must come before the next frame: the copy takes its start from here and ends at 10 + 1 = 11.
  // With the original's start of 0 it would end at 1.
  copy->SetPosition({10, 0, 0});
  engine.Frame(0.5f);
  EXPECT_EQ(copy->position().x, 11);
  EXPECT_EQ(node->position().x, 1);
}

TEST_F(TweenPlayerTest, DestroyingThePlayerStopsItsTween) {
  auto* p = MakePlayer({{"what", "Move"}, {"endValue", {1, 0, 0}}});
  p->SetEnabled(true);
  engine.Frame(0.1f);
  // Taken after the tween has begun, so the exact comparison below fails if any later frame still
  // moves the node.
  const float x = node->position().x;
  engine.Destroy(p);
  engine.RunFrames(10);
  EXPECT_EQ(node->position().x, x);
}

}  // namespace
}  // namespace lip
