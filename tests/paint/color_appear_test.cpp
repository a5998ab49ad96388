// The main painter in a small scene: lips of 100 x 40 texels at (0, -1.6), the brush resting
// at (-1.5, 1.2), a completion bar with its marker, particles and a result receiver. The camera
// shows the 720 x 1280 reference screen at 100 texels per unit, so texel (u, v) of the lips is the
// screen pixel (310 + u, 460 + v).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "paint/color_appear.h"
#include "paint/texel_mapping.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

// Counts the "MatchingComplete" messages the painter sends at the end of a design.
class ResultProbe : public Component {
 public:
  static void Describe(TypeBuilder<ResultProbe>& t) {
    t.Op("MatchingComplete", &ResultProbe::MatchingComplete);
  }
  void MatchingComplete() { ++received; }
  int received = 0;
};
LIP_COMPONENT(ResultProbe);

namespace {

constexpr int kW = 100, kH = 40;
const Vec2 kAnchor{310, 460};  // screen pixel of texel (0, 0)
const Rgba8 kRed{200, 30, 60, 255};

class PainterScene : public ::testing::Test {
 protected:
  // `opaque` decides which design texels carry colour; the rest are transparent.
  void Build(
      bool freeStyle, std::function<bool(int, int)> opaque = [](int, int) { return true; }) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    AppController::ResetForTests();
    Utility::ResetForTests();
    ColorAppear::pixSave.clear();
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Node* cam = engine().CreateNode("Main Camera");
    cam->AddComponent<Camera>()->minHalfWidth = cameraMinHalfWidth;
    cam->SetLocalPosition({0, 0, -10});

    std::vector<Rgba8> texels(kW * kH, Rgba8{200, 30, 60, 0});
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (opaque(x, y)) texels[y * kW + x] = kRed;
    design = Texture::FromTexels(kW, kH, texels, "design");

    brush = engine().CreateNode("ColorBrush");
    brush->AddChild("Rest");
    brush->SetPosition({-1.5f, 1.2f, 0});
    brush->SetLocalScale({111, -111, 111});
    brush->AddComponent<BoxCollider2D>()->SetSize({0.002f, 0.002f});  // 0.222 units across
    brush->SetActive(freeStyle);  // a design level shows it after half a second

    bar = engine().CreateNode("Bar");
    bar->AddComponent<Image>()->type = ImageType::kFilled;
    bar->AddChild("Marker");
    particles = engine().CreateNode("Particles");
    result = engine().CreateNode("Result");
    probe = result->AddComponent<ResultProbe>();
    Node* labels = engine().CreateNode("Labels");
    undoA = labels->AddChild("A")->AddComponent<Text>();
    undoB = labels->AddChild("B")->AddComponent<Text>();

    lips = engine().CreateNode("Lips");
    lips->SetPosition({0, -1.6f, 0});
    lips->SetLocalScale({lipsScale, lipsScale, 1});
    lips->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(design, {}, {0.5f, 0.5f}, 100);
    lips->AddComponent<BoxCollider2D>()->SetSize({1.0f, 0.4f});
    painter = lips->AddComponent<ColorAppear>();
    painter->burshDrag = brush;
    painter->barCompletion = bar;
    painter->particles = particles;
    painter->endDesign = result;
    painter->isFreeScene = freeStyle;
    painter->counterUndo = undoA;
    painter->counterUndo1 = undoB;
    std::vector<Rgba8> stamp(5 * 5, Rgba8{255, 255, 255, 255});
    painter->dummyTexture = Texture::FromTexels(5, 5, stamp, "stamp");
    Frames(1);
  }

  void Frames(int n) { engine().RunFrames(n); }
  Input& input() { return engine().Module<Input>(); }
  static Vec2 TexelPixel(float u, float v) { return {kAnchor.x + u, kAnchor.y + v}; }
  // Screen pixel of a world point.
  static Vec2 Pixel(Vec2 world) { return {360 + world.x * 100, 640 + world.y * 100}; }

  // Picks the brush up at rest, drags it so that it paints around texel (u, 20), lets go and
  // waits for it to spring back.
  void Drag(float u) {
    input().FingerDown(0, Pixel({-1.5f, 1.2f}));
    Frames(1);
    // The brush rides 1.2 units above the finger: put the finger below the target.
    const Vec2 target = TexelPixel(u, 20);
    input().FingerMove(0, {target.x, target.y - 120});
    Frames(1);
    input().FingerMove(0, {target.x + 1, target.y - 120});
    Frames(1);
    input().FingerUp(0, {target.x + 1, target.y - 120});
    Frames(40);
  }
  uint8_t MaskAlpha(int x, int y) const { return painter->maskedSpriteTexture()->GetPixel32(x, y).a; }
  std::vector<Rgba8> Mask() const { return painter->maskedSpriteTexture()->GetPixels32(); }

  Engine& engine() { return *engine_; }
  // The screen, the camera's fit and the lips' scale the next Build uses.
  Vec2 screen{720, 1280};
  float cameraMinHalfWidth = 0;
  float lipsScale = 1;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<Texture> design;
  Node *lips = nullptr, *brush = nullptr, *bar = nullptr, *particles = nullptr, *result = nullptr;
  ColorAppear* painter = nullptr;
  ResultProbe* probe = nullptr;
  Text *undoA = nullptr, *undoB = nullptr;
};

TEST_F(PainterScene, FirstRunHidesTheDesignAndShowsTheBrushHalfASecondLater) {
  Build(false, [](int x, int) { return x < 50; });
  EXPECT_EQ(painter->totalPixel(), 50 * kH);
  EXPECT_EQ(ColorAppear::ca.get(), painter);
  for (Rgba8 t : Mask()) EXPECT_EQ(t.a, 0);
  EXPECT_EQ(design->GetPixel32(0, 0).a, 255) << "the design itself is never written";
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FALSE(bar->child(0)->activeSelf());
  EXPECT_FALSE(brush->activeSelf());
  Frames(35);
  EXPECT_TRUE(brush->activeSelf());
  EXPECT_TRUE(brush->child(0)->activeSelf());
  EXPECT_EQ(painter->rectPositionMin(), kAnchor);
}

TEST_F(PainterScene, PickUpFollowReleaseAndTheBrushComingBack) {
  Build(false);
  Frames(35);
  input().FingerDown(0, Pixel({-1.5f, 1.2f}));
  Frames(1);
  EXPECT_TRUE(painter->detected());
  EXPECT_FALSE(brush->child(0)->activeSelf());
  EXPECT_EQ(brush->localScale(), (Vec3{111, -111, 111}));
  input().FingerMove(0, Pixel({0.5f, -3.0f}));
  Frames(1);
  EXPECT_NEAR(brush->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(brush->position().y, -1.8f, 1e-4f);  // 1.2 above the finger
  input().FingerUp(0, Pixel({0.5f, -3.0f}));
  Frames(40);
  EXPECT_FALSE(painter->detected());
  EXPECT_NEAR(brush->position().x, -1.5f, 1e-3f);
  EXPECT_NEAR(brush->position().y, 1.2f, 1e-3f);
  EXPECT_FALSE(brush->child(0)->activeSelf()) << "the rest picture waits for the 1.5 s call";
  Frames(60);
  EXPECT_TRUE(brush->child(0)->activeSelf());
}

TEST_F(PainterScene, TwoFingersOrAnOpenDialogPaintNothing) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "two fingers" : "dialog");
    Build(true);
    brush->SetPosition({0, -1.6f, 0});  // the resting brush lies on the lips
    Frames(1);
    if (which == 0)
      input().FingerDown(1, {700, 1200});
    else
      AppController::IsDialog = true;
    input().FingerDown(0, Pixel({-1.5f, 1.2f}));
    Frames(1);
    input().FingerMove(0, Pixel({0.2f, -2.8f}));
    Frames(1);
    EXPECT_FALSE(painter->detected());
    EXPECT_NEAR(brush->position().x, 0, 1e-4f);
    for (Rgba8 t : Mask()) ASSERT_EQ(t.a, 0);
    AppController::IsDialog = false;
  }
}

// Dragging a finger anywhere while the brush is not held still paints where the resting brush
// overlaps the lips.
TEST_F(PainterScene, TheRestingBrushOverTheLipsPaintsOnAnyDrag) {
  Build(true);
  brush->SetPosition({0.2f, -1.6f, 0});
  Frames(1);
  input().FingerDown(0, {650, 1200});
  Frames(1);
  EXPECT_FALSE(painter->detected());
  for (Rgba8 t : Mask()) ASSERT_EQ(t.a, 0) << "touching down off the lips paints nothing";
  input().FingerMove(0, {660, 1210});
  Frames(1);
  // The brush point is 1.2 pixels above the brush: texel (70, 20) and its neighbours.
  EXPECT_EQ(MaskAlpha(70, 21), 255);
  EXPECT_EQ(MaskAlpha(40, 21), 0);
}

// A design of 5 texels; revealing 3 or 4 of them with a 1 x 1 stamp gives a fill of 0.6 or
// exactly 0.8, and only the latter completes, once.
TEST_F(PainterScene, CompletionAtExactlyEightTenthsAndOnlyOnce) {
  struct Case {
    int revealed;
    bool completes;
  };
  for (Case c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.revealed);
    Build(false, [](int x, int y) { return y == 11 && x >= 11 && x < 16; });
    painter->dummyTexture = Texture::FromTexels(1, 1, {Rgba8{255, 255, 255, 255}}, "dot");
    Frames(35);
    for (int k = 0; k < c.revealed; ++k) {
      Vec2 p = TexelPixel(10.5f + k, 10.5f);  // texel (11 + k, 11)
      painter->EatIt(p.x, p.y);
      painter->EatIt(p.x, p.y);  // painting it again counts nothing more
    }
    EXPECT_EQ(painter->pixelCount(), c.revealed);
    Frames(2);
    EXPECT_EQ(painter->pixelCountStop(), c.completes);
    EXPECT_EQ(probe->received, c.completes ? 1 : 0);
    if (!c.completes) continue;
    EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->fillAmount(), 1);
    EXPECT_TRUE(bar->child(0)->activeSelf());
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_FALSE(painter->enabled());
    for (int x = 11; x < 16; ++x) EXPECT_EQ(MaskAlpha(x, 11), 255) << "the whole design shows";
    EXPECT_EQ(MaskAlpha(20, 11), 0);
    painter->SetEnabled(true);  // even if something turned it on again
    Frames(120);
    EXPECT_EQ(probe->received, 1);
    EXPECT_FALSE(brush->activeSelf()) << "the brush stays hidden";
  }
}

TEST_F(PainterScene, SevenDragsSixSnapshotsAndFiveUndosBackToTheSecondDrag) {
  Build(true);
  ASSERT_EQ(ColorAppear::pixSave.size(), 1u);
  std::vector<std::vector<Rgba8>> after;
  for (int k = 0; k < 7; ++k) {
    Drag(8 + 12.f * k);
    after.push_back(Mask());
  }
  EXPECT_NE(after[0], after[1]);
  EXPECT_EQ(ColorAppear::pixSave.size(), 6u);
  EXPECT_EQ(undoA->text, "5");
  EXPECT_EQ(undoB->text, "5");
  for (int k = 0; k < 5; ++k) painter->Undo();
  EXPECT_EQ(Mask(), after[1]);
  EXPECT_EQ(undoA->text, "0");
  painter->Undo();
  EXPECT_EQ(Mask(), after[1]) << "the first snapshot is never removed";
  EXPECT_EQ(ColorAppear::pixSave.size(), 1u);
}

TEST_F(PainterScene, UndoAfterClearingShowsTheStateBeforeTheLastDrag) {
  Build(true);
  Drag(20);
  const std::vector<Rgba8> afterFirst = Mask();
  Drag(50);
  painter->NullWork();
  for (Rgba8 t : Mask()) ASSERT_EQ(t.a, 0);
  painter->Undo();
  EXPECT_EQ(Mask(), afterFirst);
}

TEST_F(PainterScene, ChangedColourSourceKeepsPaintedTexelsAndPaintsOnTop) {
  Build(true);
  Drag(20);
  const Rgba8 painted = painter->maskedSpriteTexture()->GetPixel32(20, 21);
  ASSERT_EQ(painted, kRed);
  painter->glitter = Texture::FromTexels(kW, kH, std::vector<Rgba8>(kW * kH, Rgba8{10, 20, 250, 0}), "blue");
  painter->changeTexture();
  EXPECT_EQ(painter->maskedSpriteTexture()->GetPixel32(20, 21), kRed);
  // Free-style colour mode writes even where the new source is transparent.
  painter->dummyTexture = Texture::FromTexels(1, 1, {Rgba8{255, 255, 255, 100}}, "soft");
  Vec2 p = TexelPixel(59.5f, 19.5f);  // texel (60, 20)
  painter->EatIt(p.x, p.y);
  painter->EatIt(p.x, p.y);
  EXPECT_EQ(painter->maskedSpriteTexture()->GetPixel32(60, 20), (Rgba8{10, 20, 250, 200}));
}

TEST_F(PainterScene, TextureModeRevealsThePatternOnceAndAgainAfterClearing) {
  Build(true, [](int x, int) { return x % 2 == 0; });
  painter->isTexture = true;
  Vec2 p = TexelPixel(29.5f, 19.5f);  // around texel (30, 20)
  painter->EatIt(p.x, p.y);
  const std::vector<Rgba8> once = Mask();
  EXPECT_EQ(MaskAlpha(30, 20), 255);
  EXPECT_EQ(MaskAlpha(31, 20), 0);
  painter->EatIt(p.x, p.y);
  EXPECT_EQ(Mask(), once);
  painter->NullWork();
  EXPECT_EQ(MaskAlpha(30, 20), 0);
  painter->EatIt(p.x, p.y);
  EXPECT_EQ(Mask(), once);
  Drag(60);
  EXPECT_EQ(ColorAppear::pixSave.size(), 1u) << "texture mode records no undo";
}

// On every screen shape a stroke at the screen point of a design texel reveals the texels around
// that one: the camera's view and the lips' scale decide how many texels a pixel covers.
TEST_F(PainterScene, AStrokeRevealsTheTexelsUnderItOnEveryScreenShape) {
  struct Shape {
    Vec2 screen;
    float minHalfWidth;
    float scale;
  };
  const Shape shapes[] = {{{720, 1280}, 0, 1},        {{1080, 2340}, 0, 1},    {{1080, 2400}, 0, 1},
                          {{1080, 2400}, 3.6f, 1},    {{1536, 2048}, 3.6f, 1}, {{1280, 960}, 3.6f, 1},
                          {{1080, 2400}, 3.6f, 1.5f}, {{720, 1280}, 0, 0.8f}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.screen.x << "x" << shape.screen.y << " fit "
                                    << shape.minHalfWidth << " scale " << shape.scale);
    screen = shape.screen;
    cameraMinHalfWidth = shape.minHalfWidth;
    lipsScale = shape.scale;
    Build(false);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    for (Vec2 texel : {Vec2{30, 12}, Vec2{70, 28}}) {
      const Vec3 world =
          lips->TransformPoint({(texel.x + 0.5f - kW / 2.0f) / 100, (texel.y + 0.5f - kH / 2.0f) / 100, 0});
      const Vec3 at = cam->WorldToScreenPoint(world);
      painter->EatIt(at.x, at.y);
      // The 5 x 5 stamp lands on texels (t - 1) to (t + 3): the texel under the point and its
      // neighbours, nothing further away.
      int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (MaskAlpha(x, y) > 0 && std::abs(x - texel.x) < 20) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
      const int tx = static_cast<int>(texel.x), ty = static_cast<int>(texel.y);
      EXPECT_EQ(x0, tx - 1);
      EXPECT_EQ(x1, tx + 3);
      EXPECT_EQ(y0, ty - 1);
      EXPECT_EQ(y1, ty + 3);
    }
  }
}

// The brush paints where its tip is drawn on a tall screen too: a drag across the lips reveals a
// band as high as the stamp around the tip's row, not a wider band above it.
TEST_F(PainterScene, ADragOnATallScreenPaintsUnderTheBrush) {
  screen = {1080, 2400};
  Build(false);
  Frames(35);
  const Camera* cam = Camera::main();
  auto screenOf = [&](Vec2 world) { return cam->WorldToScreenPoint({world.x, world.y, 0}).xy(); };
  input().FingerDown(0, screenOf({-1.5f, 1.2f}));
  Frames(1);
  // The tip rides 1.2 units above the finger: aim it along texel row 20 of the lips.
  const float row = -1.6f + (20.5f - kH / 2.0f) / 100;
  for (float x = -0.3f; x <= 0.3f; x += 0.02f) {
    input().FingerMove(0, screenOf({x, row - 1.2f}));
    Frames(1);
  }
  input().FingerUp(0, screenOf({0.3f, row - 1.2f}));
  Frames(1);
  int y0 = kH, y1 = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (MaskAlpha(x, y) > 0) y0 = std::min(y0, y), y1 = std::max(y1, y);
  EXPECT_GE(y0, 18);
  EXPECT_LE(y1, 24);
  EXPECT_GT(MaskAlpha(50, 20), 0);
}

// A picture painted on the interface (blush) maps through its node's rectangle on screen: a
// 200 x 100 texel picture shown 300 x 150 reference pixels large on a canvas scaled by 1.5.
TEST(TexelsPerPixel, AnInterfacePictureMapsThroughItsRectangle) {
  Screen::SetSize(1080, 2400);
  Engine engine;
  Node* canvas = engine.CreateNode("Canvas");
  canvas->AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::kExpand;
  canvas->AddComponent<Canvas>();
  Node* cheek = canvas->AddChild("Cheek");
  cheek->SetSize({300, 150});
  std::vector<Rgba8> texels(200 * 100, Rgba8{255, 0, 0, 255});
  auto sprite = Sprite::Create(Texture::FromTexels(200, 100, texels, "blush"), {}, {0.5f, 0.5f}, 100);
  cheek->AddComponent<Image>()->sprite = sprite;
  engine.RunFrames(1);
  const Vec2 t = TexelsPerPixel(*cheek, *sprite, true);
  EXPECT_NEAR(t.x, 200.0f / (300 * 1.5f), 1e-5);
  EXPECT_NEAR(t.y, 100.0f / (150 * 1.5f), 1e-5);
  Screen::SetSize(720, 1280);
}

}  // namespace
}  // namespace lip
