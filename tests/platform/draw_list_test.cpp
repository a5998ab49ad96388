// What a frame draws: sprite quads through the main camera, the order of world renderers and
// canvases, the textures listed once, clipping by a mask, and what a missing camera leaves.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/blur.h"
#include "platform/render/flat_layer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

namespace lip {
namespace {

using test::ExpectNear;

// Particles that stay in the world even when placed under a dialog's canvas.
class Sparkle : public SpriteRenderer {
 public:
  // Answering true sends this renderer to the world's sort by layer and order, even when its node
  // stands below a canvas.
  bool worldSpaceOnly() const override { return true; }
};

// Each test builds nodes, runs Frame and reads drawn(), the list that frame left behind. Textures
// carry the names given to MakeSprite, so drawing order can be compared as a plain list of
// strings.
class DrawListTest : public test::UiScene {
 protected:
  // Gives the node and its texture the same name. A null parent makes the node a root. This
  // function hides the base class's MakeSprite, which makes only the picture, so calls to that one
  // must be written UiScene::MakeSprite.
  SpriteRenderer* MakeSprite(const std::string& name, Node* parent = nullptr, int layer = 0, int order = 0) {
    Node* n = parent ? parent->AddChild(name) : engine.CreateNode(name);
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = UiScene::MakeSprite(10, 10, {0.5f, 0.5f}, name);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  // The names of the textures of the quads drawn, in drawing order.
  std::vector<std::string> DrawnNames() {
    // An item with a texture gives the texture's name, a text item without one gives its text, and
    // anything else gives "-", so every item takes one place in the result.
    std::vector<std::string> names;
    for (const DrawItem& item : drawn().items)
      names.push_back(item.texture ? item.texture->name() : (item.kind == DrawKind::kText ? item.text : "-"));
    return names;
  }
};

// The 2 x 1 quad is scaled to 4 x 2 and turned 90 degrees about its lower-left pivot, which lands
// at (360 + 100, 640 + 200) = (460, 840). The lower-right corner (4, 0) turns to (0, 4), which is
// 400 pixels up, at (460, 1240). Corners therefore run lower-left, lower-right, upper-right,
// upper-left in the sprite's own frame.
TEST_F(DrawListTest, SpriteQuadFollowsPivotTexelsPerUnitRotationAndScaleThroughTheCamera) {
  Node* n = engine.CreateNode("brush");
  auto* r = n->AddComponent<SpriteRenderer>();
  // 200 x 100 texels of a 400 x 200 texture, pivot at its lower-left: 2 x 1 world units.
  r->sprite = Sprite::Create(Texture::Create(400, 200, "atlas"), {200, 100, 200, 100}, {0, 0});
  n->SetLocalPosition({1, 2, 0});
  n->SetLocalScale({2, 2, 1});
  n->SetLocalEulerAngles({0, 0, 90});
  Frame();

  ASSERT_EQ(drawn().items.size(), 1u);
  const DrawItem& q = drawn().items[0];
  EXPECT_EQ(q.kind, DrawKind::kQuad);
  // 100 screen pixels per world unit at 720 x 1280 with half-height 6.4; the camera at the middle.
  ExpectNear(q.corners[0], {460, 840});
  ExpectNear(q.corners[1], {460, 1240});
  ExpectNear(q.corners[2], {260, 1240});
  ExpectNear(q.corners[3], {260, 840});
  // The sprite's rectangle starts at texel (200, 100) of 400 x 200, so u = 200 / 400 and v = 100 /
  // 200. It reaches the far edges, which gives (1, 1) for the other end.
  ExpectNear(q.uvMin, {0.5f, 0.5f});
  ExpectNear(q.uvMax, {1, 1});

  // A flip shows in the texture coordinates: flipX swaps the two u ends and flipY the two v ends,
  // so uvMin may be larger than uvMax.
  r->flipX = true;
  r->color = {1, 0, 0, 0.5f};
  Frame();
  const DrawItem& f = drawn().items[0];
  ExpectNear(f.uvMin, {1, 0.5f});
  ExpectNear(f.uvMax, {0.5f, 1});
  EXPECT_EQ(f.color, (Color{1, 0, 0, 0.5f}));
  r->flipY = true;
  Frame();
  ExpectNear(drawn().items[0].uvMin, {1, 1});
  ExpectNear(drawn().items[0].uvMax, {0.5f, 0.5f});
}

// The sprites are made out of order on purpose of the sort: layer -1 wins over any order, so
// "back-9" comes first despite its 9. Among equal layer and order the tree decides, depth first,
// which puts the group's child between the roots made before and after the group.
TEST_F(DrawListTest, WorldRenderersSortByLayerThenOrderThenTreeOrder) {
  MakeSprite("front-0", nullptr, 1, 0);
  MakeSprite("default-5", nullptr, 0, 5);
  MakeSprite("default-0-first", nullptr, 0, 0);
  Node* group = engine.CreateNode("group");
  MakeSprite("default-0-child", group, 0, 0);
  MakeSprite("back-9", nullptr, -1, 9);
  MakeSprite("default-0-last", nullptr, 0, 0);
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back-9", "default-0-first", "default-0-child",
                                                    "default-0-last", "default-5", "front-0"}));
}

// A picture of part of the frame (a photo): the frame's list with only the kept renderers, at the
// same places and in the same order, its textures listed once; the frame's own list stays whole.
TEST_F(DrawListTest, APartOfTheFrameKeepsOnlyItsRenderersAtTheirPlacesInOrder) {
  MakeSprite("face", nullptr, 0, 0);
  MakeSprite("brush", nullptr, 0, 2);
  MakeSprite("lips", nullptr, 0, 1)->node()->SetLocalPosition({1, -1, 0});
  Frame();
  ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"face", "lips", "brush"}));
  DrawList part;
  engine.Module<DrawListBuilder>().BuildOf([](const Renderer& r) { return r.node()->name() != "brush"; },
                                           part);
  ASSERT_EQ(part.items.size(), 2u);
  EXPECT_EQ(part.items[0].texture->name(), "face");
  EXPECT_EQ(part.items[1].texture->name(), "lips");
  for (int k = 0; k < 4; ++k) ExpectNear(part.items[1].corners[k], drawn().items[1].corners[k]);
  EXPECT_EQ(part.textures.size(), 2u);
  EXPECT_EQ(part.clearColor, drawn().clearColor);
  EXPECT_EQ(drawn().items.size(), 3u);
}

// A layer's number is its place in the list minus the place of "Default": Background is 0 - 1 = -1
// and Effects is 3 - 1 = 2. An unknown name falls back to 0 and is named in the log.
TEST_F(DrawListTest, SortingLayersByNameCountFromDefault) {
  Renderer::SetLayerNames({"Background", "Default", "Face", "Effects"});
  EXPECT_EQ(Renderer::LayerByName("Background"), -1);
  EXPECT_EQ(Renderer::LayerByName("Default"), 0);
  EXPECT_EQ(Renderer::LayerByName("Effects"), 2);
  {
    LogCapture log;
    EXPECT_EQ(Renderer::LayerByName("Nope"), 0);
    EXPECT_TRUE(log.Contains("Nope"));
  }
  // A scene file names the layer.
  SpriteRenderer* r = MakeSprite("s");
  EXPECT_EQ(test::ReadField(*r, "sortingLayerName", "Face", r->node()), "");
  EXPECT_EQ(r->sortingLayer, 1);
  // The names are static and outlive this test, so they are set back to the single default layer
  // for the tests that follow.
  Renderer::SetLayerNames({"Default"});
}

// Camera canvases and sprites share one sort: -1, 0, 1, 2. Overlays come after all of them and
// sort only among themselves, so "under" with order 1 is still drawn after "lips" with order 2.
TEST_F(DrawListTest, OverlaysFollowTheWorldByOrderWhileCameraCanvasesSortAmongWorldRenderers) {
  Canvas* top = MakeCanvas("top", CanvasRenderMode::kScreenSpaceOverlay, 3);
  MakeImage(top->node(), "top-image", {}, {10, 10})->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "top");
  Canvas* under = MakeCanvas("under", CanvasRenderMode::kScreenSpaceOverlay, 1);
  MakeImage(under->node(), "under-image", {}, {10, 10})->sprite =
      UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "under");
  MakeSprite("face", nullptr, 0, 0);
  MakeSprite("lips", nullptr, 0, 2);
  Canvas* backdrop = MakeCanvas("backdrop", CanvasRenderMode::kScreenSpaceCamera, -1);
  MakeImage(backdrop->node(), "bg", {}, {10, 10})->sprite =
      UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "backdrop");
  Canvas* bar = MakeCanvas("bar", CanvasRenderMode::kScreenSpaceCamera, 1);
  MakeImage(bar->node(), "bar", {}, {10, 10})->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "bar");
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"backdrop", "face", "bar", "lips", "under", "top"}));
}

// Sparkle's 7 is compared with the world sprite's 8, and both are drawn before the dialog. The
// rest follow the tree, parent before child and siblings in turn.
TEST_F(DrawListTest, InsideACanvasHierarchyOrderRulesAndWorldOnlyRenderersJoinTheWorld) {
  Canvas* c = MakeCanvas("dialog");
  Image* panel = MakeImage(c->node(), "panel", {}, {100, 100});
  panel->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "panel");
  panel->sortingOrder = 50;  // ignored inside a canvas
  Image* icon = MakeImage(panel->node(), "icon", {}, {10, 10});
  icon->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "icon");
  auto* label = panel->node()->AddChild("label")->AddComponent<Text>();
  label->text = "Level 1";
  auto* sparkle = panel->node()->AddChild("sparkle")->AddComponent<Sparkle>();
  sparkle->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "sparkle");
  sparkle->sortingOrder = 7;
  MakeSprite("world", nullptr, 0, 8);
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"sparkle", "world", "panel", "icon", "Level 1"}));
}

// A dialog's shade with its blur: the blur works on what is behind the shade, so it comes before
// the shade's own picture whatever the order of the node's components.
TEST_F(DrawListTest, ABlurDrawsBeforeItsNodesOwnPicture) {
  Canvas* c = MakeCanvas("dialog");
  Image* shade = MakeImage(c->node(), "shade", {}, {100, 100});
  shade->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "shade");
  shade->node()->AddComponent<BlurEffect>();
  Frame();
  const DrawList& list = drawn();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].kind, DrawKind::kBlur);
  EXPECT_EQ(DrawnNames()[1], "shade");
}

TEST_F(DrawListTest, ListsEachTextureOnceTakesTheCameraClearColourAndReachesThePresenter) {
  auto shared = UiScene::MakeSprite(8, 8, {0.5f, 0.5f}, "shared");
  // The shared sprite replaces the one MakeSprite made, so no texture named "s0" to "s2" may
  // appear in the list.
  for (int i = 0; i < 3; ++i) MakeSprite("s" + std::to_string(i))->sprite = shared;
  MakeSprite("other");
  camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  int presented = 0;
  size_t items = 0;
  // The presenter holds references to locals of this test, so no frame may run once the body has
  // ended.
  engine.Module<DrawListBuilder>().presenter = [&](const DrawList& list) {
    ++presented;
    items = list.items.size();
  };
  Frame();
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(items, 4u);
  ASSERT_EQ(drawn().textures.size(), 2u);
  EXPECT_EQ(drawn().textures[0]->name(), "shared");
  EXPECT_EQ(drawn().textures[1]->name(), "other");
  EXPECT_EQ(drawn().clearColor, (Color{0.2f, 0.3f, 0.4f, 1}));

  // A frame that ends in loading a scene draws nothing: the screen keeps its last picture.
  {
    LogCapture log;  // this engine has no scenes to load: one line
    engine.LoadScene("elsewhere");
    Frame();
  }
  // The count stays at 1 even though the load itself failed: the request alone is enough to skip
  // the picture, and the next frame presents again.
  EXPECT_EQ(presented, 1);
  Frame();
  EXPECT_EQ(presented, 2);
}

// Each sprite but "shown" is missing for a different reason: its own switch, an inactive parent,
// destruction, or a null sprite on a renderer that is otherwise live.
TEST_F(DrawListTest, OnlyLiveRenderersDraw) {
  SpriteRenderer* off = MakeSprite("disabled");
  off->SetEnabled(false);
  Node* hidden = engine.CreateNode("hidden");
  MakeSprite("under-hidden", hidden);
  hidden->SetActive(false);
  SpriteRenderer* gone = MakeSprite("destroyed");
  engine.Destroy(gone->node());
  MakeSprite("shown");
  MakeSprite("no-picture")->sprite = nullptr;
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, WithoutACameraTheWorldIsNotDrawnButOverlaysAre) {
  MakeSprite("world");
  Canvas* c = MakeCanvas("ui", CanvasRenderMode::kScreenSpaceCamera);
  MakeImage(c->node(), "img", {}, {10, 10})->sprite = UiScene::MakeSprite(4, 4, {0.5f, 0.5f}, "ui");
  engine.Destroy(cameraNode);
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"ui"}));
  // With no camera to give a background colour, the frame is cleared to opaque black.
  EXPECT_EQ(drawn().clearColor, (Color{0, 0, 0, 1}));
  // Drawn as an overlay: the middle of the screen.
  ExpectNear(drawn().items[0].corners[0], {355, 635});
}

// The viewport spans 260 to 460 by 590 to 690 around the screen's centre. Padding of 10 on each
// side leaves a clip of origin (270, 600) and size 180 x 80. The row lies wholly outside it yet is
// still listed, carrying the clip. The group's 0.5 multiplies the row's own 0.8 to 0.4, while
// "outside", a sibling of the viewport, keeps 0.8.
TEST_F(DrawListTest, AMaskClipsWhatIsBelowItAndGroupsFadeIt) {
  Canvas* c = MakeCanvas("ui");
  Image* view = MakeImage(c->node(), "viewport", {0, 0}, {200, 100});
  view->node()->AddComponent<RectMask>()->padding = 10;  // inside the picture's rim
  view->node()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* row = MakeImage(view->node(), "row", {0, 300}, {200, 100});
  Image* outside = MakeImage(c->node(), "outside", {0, 300}, {200, 100});
  row->color = outside->color = {1, 1, 1, 0.8f};
  Frame();
  ASSERT_EQ(drawn().items.size(), 3u);
  const DrawItem& viewport = drawn().items[0];
  const DrawItem& clipped = drawn().items[1];
  const DrawItem& free = drawn().items[2];
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.clip, (Rect{270, 600, 180, 80}));
  EXPECT_FALSE(viewport.clipped) << "the mask's own picture is whole";
  EXPECT_FALSE(free.clipped);
  EXPECT_FLOAT_EQ(clipped.color.a, 0.4f);
  EXPECT_FLOAT_EQ(free.color.a, 0.8f);
}

// Stickers below a flattened layer: those that stayed the same for its still frames are marked as
// one run (one key, each with its look); one that moves breaks the run in two around it, drawn on
// its own, and joins again once it stays; a part of the frame (a photo) is never marked.
TEST_F(DrawListTest, AFlatLayerMarksRunsOfWhatStaysTheSame) {
  MakeSprite("face");
  Node* stickers = engine.CreateNode("Stickers");
  stickers->AddComponent<FlatLayer>()->stillFrames = 3;
  std::vector<Node*> s;
  for (int i = 0; i < 5; ++i) s.push_back(MakeSprite("s" + std::to_string(i), stickers)->node());
  MakeSprite("brush", nullptr, 0, 5);
  auto layers = [&] {
    std::vector<uint64_t> keys;
    for (const DrawItem& item : drawn().items) keys.push_back(item.layer);
    return keys;
  };
  Frame();
  EXPECT_EQ(layers(), std::vector<uint64_t>(7, 0)) << "nothing is marked before it has stayed";
  for (int k = 0; k < 3; ++k) Frame();
  std::vector<uint64_t> keys = layers();
  const uint64_t whole = keys[1];
  ASSERT_NE(whole, 0u);
  EXPECT_EQ(keys, (std::vector<uint64_t>{0, whole, whole, whole, whole, whole, 0}));
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(drawn().items[i].look, LookOf(drawn().items[i]));

  // Sticker 2 dragged: drawn on its own, the stickers below it keep the run's key.
  for (int k = 0; k < 3; ++k) {
    s[2]->SetLocalPosition({0.1f * static_cast<float>(k + 1), 0, 0});
    Frame();
    keys = layers();
    EXPECT_EQ(keys[1], whole);
    EXPECT_EQ(keys[2], whole);
    EXPECT_EQ(keys[3], 0u);
    EXPECT_NE(keys[4], 0u);
    EXPECT_NE(keys[4], whole);
    EXPECT_EQ(keys[5], keys[4]);
  }
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_EQ(layers(), (std::vector<uint64_t>{0, whole, whole, whole, whole, whole, 0})) << "it joins again";

  DrawList part;
  engine.Module<DrawListBuilder>().BuildOf([](const Renderer&) { return true; }, part);
  for (const DrawItem& item : part.items) EXPECT_EQ(item.layer, 0u);
}

}  // namespace
}  // namespace lip
