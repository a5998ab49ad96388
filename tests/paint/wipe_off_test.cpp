// The wipe-off painter on a 100 x 40 design at the root, centred on the 720 x 1280 reference
// screen, so texel (u, v) is the screen pixel (310 + u, 620 + v). The stamp is 9 x 9, its
// lower-left quarter soft-free (alpha 0), so which stamp texels wiped is visible.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "paint/wipe_off.h"
#include "paint_scene.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/input.h"
#include "state/touch.h"

namespace lip {
namespace {

// Hands out build index 2 and counts how often it was asked for.
class WashOnly : public SceneCatalog {
 public:
  int IndexOf(std::string_view name) const override { return name == "02 Wash" ? 2 : -1; }
  std::string NameOf(int index) const override { return index == 2 ? "02 Wash" : ""; }
  std::vector<std::unique_ptr<Node>> Build(std::string_view) override {
    ++requested;
    return {};
  }
  int requested = 0;
};

constexpr int kW = 100, kH = 40;
const Rgba8 kClay{170, 150, 120, 255};

class WipeOff : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetGameState();
    Utility::ResetForTests();
    engine.SetSceneCatalog(loads);
    test::AddReferenceCamera(engine);
    std::vector<Rgba8> texels(kW * kH, kClay);
    texels[5 * kW + 5].a = 128;  // a partly clear texel survives the finish
    design = Texture::FromTexels(kW, kH, texels, "clay");
    sparkle = engine.CreateNode("Sparkle");
    sparkle->SetActive(false);
  }
  // A fresh wiping node (the one before it goes).
  newColoring* Add(ACTION action = ACTION::APPEAR, WORK_ON work = WORK_ON::DRAG) {
    if (face) engine.Destroy(face);
    face = engine.CreateNode("Face");
    face->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(design, {}, {0.5f, 0.5f}, 100);
    face->AddComponent<BoxCollider2D>()->SetSize({1.0f, 0.4f});
    auto* p = face->AddComponent<newColoring>();
    p->sparcals = sparkle;
    p->action = action;
    p->workOn = work;
    std::vector<Rgba8> stamp(81, Rgba8{255, 255, 255, 255});
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) stamp[j * 9 + i].a = 0;
    p->brushTexture = Texture::FromTexels(9, 9, stamp);
    engine.RunFrames(1);
    return p;
  }
  static Vec2 TexelPixel(float u, float v) { return {310 + u, 620 + v}; }
  void Drag(Vec2 from, Vec2 to) {
    input().FingerDown(0, from);
    engine.RunFrames(1);
    input().FingerMove(0, to);
    engine.RunFrames(1);
    input().FingerUp(0, to);
    engine.RunFrames(1);
  }
  int Shown(const newColoring& p) const {
    int n = 0;
    for (Rgba8 t : p.maskedSpriteTexture()->GetPixels32()) n += t.a != 0;
    return n;
  }
  Input& input() { return engine.Module<Input>(); }

  std::shared_ptr<WashOnly> loads = std::make_shared<WashOnly>();
  Engine engine;
  std::shared_ptr<Texture> design;
  Node *face = nullptr, *sparkle = nullptr;
};

TEST_F(WipeOff, ActivationShowsTheWholeDesignAndAMovingFingerWipesABlock) {
  newColoring* p = Add();
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixels32(), design->GetPixels32());
  Drag(TexelPixel(40, 20), TexelPixel(50, 20));
  // Block u 46..54 (8 wide), v 16..24: the stamp's clear corner keeps 4 x 4 texels.
  EXPECT_EQ(p->pixelCount(), 8 * 8 - 16);
  const Texture& m = *p->maskedSpriteTexture();
  EXPECT_EQ(m.GetPixel32(50, 20).a, 0);
  EXPECT_EQ(m.GetPixel32(46, 16), kClay) << "the stamp's clear corner";
  EXPECT_EQ(m.GetPixel32(54, 20), kClay) << "the block's right edge is exclusive";
  // Wiping the same place again counts nothing.
  Drag(TexelPixel(40, 20), TexelPixel(50, 20));
  EXPECT_EQ(p->pixelCount(), 48);
}

TEST_F(WipeOff, NothingIsWipedWithTheDefaultsATapOrAtTheEdges) {
  for (auto [action, work] :
       {std::pair{ACTION::DISAPPEAR, WORK_ON::DRAG}, std::pair{ACTION::APPEAR, WORK_ON::CLICK}}) {
    newColoring* p = Add(action, work);
    Drag(TexelPixel(40, 20), TexelPixel(50, 20));
    EXPECT_EQ(p->pixelCount(), 0);
  }
  newColoring* p = Add();
  input().FingerDown(0, TexelPixel(50, 20));
  engine.RunFrames(2);
  input().FingerUp(0, TexelPixel(50, 20));
  engine.RunFrames(1);
  EXPECT_EQ(p->pixelCount(), 0) << "a touch that never moves wipes nothing";

  // At the lower-left corner the block starts at 0 and the stamp is read from its own corner:
  // block 0..3 x 0..3 meets only the stamp's clear quarter.
  Drag(TexelPixel(5, 5), TexelPixel(0.4f, 0.4f));
  EXPECT_EQ(p->pixelCount(), 0);
  Drag(TexelPixel(5, 5), TexelPixel(1.6f, 1.6f));  // block 0..6: stamp columns 4, 5 wipe
  EXPECT_EQ(p->pixelCount(), 6 * 6 - 16);
  // Far past the right edge the block is empty; at it, clipped to the design.
  Drag(TexelPixel(90, 20), TexelPixel(99.6f, 20));
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(99, 20).a, 0);
}

// A recorded script or a broken camera can hand the painter a touch no finger makes: not a
// number, past the integers, infinite. It wipes nothing, and the painter goes on.
TEST_F(WipeOff, ATouchNoFingerMakesWipesNothing) {
  newColoring* p = Add();
  const float nan = std::nanf(""), inf = INFINITY;
  for (const Vec2 at : {Vec2{nan, 640}, Vec2{360, nan}, Vec2{2147483648.0f, 640}, Vec2{360, 3e9f},
                        Vec2{-3e9f, 640}, Vec2{1e30f, -1e30f}, Vec2{inf, 640}, Vec2{360, -inf}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    p->PaintIt(at.x, at.y);
    EXPECT_EQ(p->pixelCount(), 0);
    EXPECT_EQ(p->maskedSpriteTexture()->GetPixels32(), design->GetPixels32());
  }
  p->PaintIt(TexelPixel(50, 20).x, TexelPixel(50, 20).y);
  EXPECT_EQ(p->pixelCount(), 48) << "a touch on the design still wipes";
}

// On a tall phone the camera keeps its height: 187.5 pixels per unit. The wipe still lands under
// the finger.
TEST_F(WipeOff, OnATallPhoneTheWipeLandsUnderTheFinger) {
  Screen::SetSize(1080, 2400);
  newColoring* p = Add();
  const auto pixel = [](float u, float v) { return Vec2{540 + (u - 50) * 1.875f, 1200 + (v - 20) * 1.875f}; };
  Drag(pixel(60, 30), pixel(70, 30));
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(70, 30).a, 0);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(70, 33).a, 0);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(70, 34), kClay) << "the block is the stamp's size in texels";
  EXPECT_EQ(p->pixelCount(), 48);
}

TEST_F(WipeOff, FinishesPastTheCountShowsTheSparkleAndLoadsTheWashLater) {
  newColoring* p = Add();
  p->SetPixelCountForTests(newColoring::kFinishAfter);
  Drag(TexelPixel(2, 30), TexelPixel(30, 30));
  const int after = p->pixelCount();
  ASSERT_GT(after, newColoring::kFinishAfter);
  EXPECT_FALSE(sparkle->activeSelf()) << "the count passed only in this frame's stroke";
  input().FingerDown(0, TexelPixel(60, 10));
  engine.RunFrames(1);
  input().FingerMove(0, TexelPixel(61, 10));
  engine.RunFrames(1);
  EXPECT_TRUE(sparkle->activeSelf());
  // Only the partly clear texels of the design stay.
  EXPECT_EQ(Shown(*p), 1);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(5, 5).a, 128);
  input().FingerUp(0, TexelPixel(61, 10));
  engine.RunFrames(60 * 4 - 2);
  EXPECT_EQ(loads->requested, 0) << "four seconds after the finish";
  engine.RunFrames(3);
  EXPECT_EQ(loads->requested, 1);
}

}  // namespace
}  // namespace lip
