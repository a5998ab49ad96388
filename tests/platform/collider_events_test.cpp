// Pointer events on colliders: down on the collider under the finger, drag while held, up to the
// same node wherever the finger is, up-as-button only over it.
#include "platform/physics/collider_events.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

// One list for all nodes and the button listener, so the order of events between different
// receivers can be checked. Scene clears it on construction.
std::vector<std::string> g_seen;

// Records each pointer event as the node's name plus a suffix, such as "a.down".
class PointerLog : public Component, public ColliderPointerHandler {
 public:
  // Makes the handler destroy its own node while the press is still being delivered.
  bool destroyOnDown = false;
  void OnMouseDown() override {
    g_seen.push_back(node()->name() + ".down");
    if (destroyOnDown) node()->engine()->Destroy(node());
  }
  void OnMouseDrag() override { g_seen.push_back(node()->name() + ".drag"); }
  void OnMouseUp() override { g_seen.push_back(node()->name() + ".up"); }
  void OnMouseUpAsButton() override { g_seen.push_back(node()->name() + ".button"); }
};
LIP_COMPONENT(PointerLog);

// A 720 x 1280 screen over a 7.2 x 12.8 world: 100 pixels per unit, the world origin at (360, 640).
struct Scene {
  Engine engine;
  // Must stay declared after engine: members are built in declaration order, and this one asks the
  // engine for its module.
  Input& input = engine.Module<Input>();
  Scene() {
    g_seen.clear();
    // The size is set through a static call, not on this engine, so each scene sets it again
    // instead of relying on an earlier test.
    Screen::SetSize(720, 1280);
    Node* cam = engine.CreateNode("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  // The order of calls matters where boxes overlap, because the collider made last takes the
  // press.
  Node* Target(const char* name, Vec3 at) {
    Node* n = engine.CreateNode(name);
    n->SetPosition(at);
    n->AddComponent<BoxCollider2D>();
    n->AddComponent<PointerLog>();
    return n;
  }
  // World (0.2, 0.2) becomes pixel (380, 660). Both axes keep their direction, so y grows upward
  // in pixels as well.
  static Vec2 Pixel(Vec2 world) { return {360 + world.x * 100, 640 + world.y * 100}; }
  void Frame() { engine.Frame(1 / 60.f); }
};

TEST(ColliderEvents, PressDragAndReleaseOverTheColliderIsAButton) {
  Scene s;
  s.Target("a", {0, 0, 0});
  s.input.FingerDown(0, Scene::Pixel({0.2f, 0.2f}));
  s.Frame();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"a.down"}));
  // The finger has not moved, yet this frame yields the first "a.drag": holding is enough.
  s.Frame();
  s.input.FingerMove(0, Scene::Pixel({0.3f, 0.1f}));
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({0.3f, 0.1f}));
  s.Frame();
  // One more frame after the release shows that nothing further is sent.
  s.Frame();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"a.down", "a.drag", "a.drag", "a.up", "a.button"}));
}

TEST(ColliderEvents, ReleaseElsewhereStillGoesToThePressedNodeButIsNoButton) {
  Scene s;
  s.Target("a", {0, 0, 0});
  s.Target("b", {2, 0, 0});
  s.input.FingerDown(0, Scene::Pixel({0, 0}));
  s.Frame();
  s.input.FingerMove(0, Scene::Pixel({2, 0}));  // onto b
  s.Frame();
  // The finger is over b now, but b never had the press and stays silent. Node a gets its up
  // without the button event.
  s.input.FingerUp(0, Scene::Pixel({2, 0}));
  s.Frame();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"a.down", "a.drag", "a.up"}));
}

TEST(ColliderEvents, PressOnNothingOrWithoutCameraSendsNothing) {
  Scene s;
  s.Target("a", {0, 0, 0});
  s.input.FingerDown(0, Scene::Pixel({3, 3}));
  s.Frame();
  s.input.FingerMove(0, Scene::Pixel({0, 0}));  // sliding onto it is no press
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({0, 0}));
  s.Frame();
  EXPECT_TRUE(g_seen.empty());

  // The next press is right on the collider, so only the inactive camera can explain the silence.
  s.engine.FindNode("Main Camera")->SetActive(false);
  s.input.FingerDown(0, Scene::Pixel({0, 0}));
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({0, 0}));
  s.Frame();
  EXPECT_TRUE(g_seen.empty());
}

TEST(ColliderEvents, NewestColliderTakesThePressAndDisabledHandlersStillHear) {
  Scene s;
  s.Target("under", {0, 0, 0});
  Node* over = s.Target("over", {0.2f, 0, 0});
  over->GetComponent<PointerLog>()->SetEnabled(false);
  // x = 0.1 lies inside both boxes. The node made later wins, even though its handler is disabled.
  s.input.FingerDown(0, Scene::Pixel({0.1f, 0}));
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({0.1f, 0}));
  s.Frame();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"over.down", "over.up", "over.button"}));
}

TEST(ColliderEvents, ANodeGoneWhileHeldGetsNoMore) {
  Scene s;
  Node* a = s.Target("a", {0, 0, 0});
  a->GetComponent<PointerLog>()->destroyOnDown = true;
  Node* b = s.Target("b", {2, 0, 0});
  s.input.FingerDown(0, Scene::Pixel({0, 0}));
  s.Frame();
  // A frame with the finger still down would log "a.drag" if the destroyed node were still held.
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({0, 0}));
  s.Frame();
  // Inactive is the same as gone for these events.
  s.input.FingerDown(0, Scene::Pixel({2, 0}));
  s.Frame();
  // The node goes inactive between press and release, so neither a drag nor an up may follow.
  b->SetActive(false);
  s.Frame();
  s.input.FingerUp(0, Scene::Pixel({2, 0}));
  s.Frame();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"a.down", "b.down"}));
}

// The frame dispatches interface clicks before collider events, whichever of the two the first
// scene happened to use first.
TEST(ColliderEvents, InterfaceClicksComeBeforeColliderEventsWhicheverWasMadeFirst) {
  // Both creation orders must give the same event list, so dispatch order cannot depend on which
  // module was asked for first.
  for (bool collidersFirst : {false, true}) {
    SCOPED_TRACE(collidersFirst ? "collider events made first" : "interface events made first");
    Scene s;
    if (collidersFirst) s.engine.Module<ColliderEvents>();
    s.engine.Module<EventSystem>();
    s.engine.Module<ColliderEvents>();
    s.Target("a", {0, 0, 0});
    Node* canvas = s.engine.CreateNode("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->Layout();
    Node* b = canvas->AddChild("Button");
    b->SetSize({200, 200});
    b->AddComponent<Image>();
    b->AddComponent<Button>()->AddListener([] { g_seen.push_back("button.click"); });
    // Pixel (360, 640) is the middle of the screen, where the button and collider a both lie.
    s.input.FingerDown(0, Scene::Pixel({0, 0}));
    s.Frame();
    s.input.FingerUp(0, Scene::Pixel({0, 0}));
    s.Frame();
    // The button does not shield the collider behind it: both hear the same finger. In the release
    // frame the click is logged ahead of "a.up".
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a.down", "button.click", "a.up", "a.button"}));
  }
}

}  // namespace
}  // namespace lip
