// The practice board's two painters in a small scene: a 100 x 40 board at (0, -1.6) on the
// 720 x 1280 reference screen, so texel (u, v) is the screen pixel (310 + u, 460 + v), and a
// brush with a small collider.
#include <gtest/gtest.h>

#include <memory>

#include "paint/test_color.h"
#include "paint/texture_appear.h"
#include "paint_scene.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"
#include "state/touch.h"

namespace lip {
namespace {

// Each test builds a fresh board, adds one painter to it, gives that painter a brush and a stamp,
// and runs one frame before any touch. Finger events are then queued through the input module and
// take effect in the next RunFrames, so each step is an event, a frame and a check. Results are
// read from the painter's mask texture, the brush's position or the device's vibration count.
// World positions and texels are both turned into screen pixels, which lets a test aim the finger
// at either.
constexpr int kW = 100, kH = 40;

class PracticeBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences and Utility's state outlive a single test, so both are reset before the scene is
    // built; the engine needs no reset because gtest makes a new fixture for each test.
    test::ResetGameState();
    Utility::ResetForTests();
    test::AddReferenceCamera(engine);
    std::vector<Rgba8> texels(kW * kH, Rgba8{30, 140, 200, 255});
    // Row 20, columns 60 to 69: alpha 0, but the colour stays 30, 140, 200, which the doneWork
    // check relies on.
    for (int x = 0; x < 10; ++x) texels[20 * kW + 60 + x].a = 0;  // a clear stretch of the pattern
    design = Texture::FromTexels(kW, kH, texels, "board");
    brush = engine.CreateNode("Brush");
    brush->AddChild("Rest");
    brush->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    board = engine.CreateNode("Board");
    board->SetPosition({0, -1.6f, 0});
    // At 100 texels per unit the picture measures 1.0 x 0.4 units, the same as the collider below;
    // change one and the other must follow.
    board->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(design, {}, {0.5f, 0.5f}, 100);
    board->AddComponent<BoxCollider2D>()->SetSize({1.0f, 0.4f});
  }
  // With one alpha throughout, a stroke centred on a whole texel reaches two texels to each side.
  std::shared_ptr<Texture> Stamp(uint8_t alpha) {
    return Texture::FromTexels(5, 5, std::vector<Rgba8>(25, Rgba8{255, 255, 255, alpha}), "stamp");
  }
  Input& input() { return engine.Module<Input>(); }
  // For example, (-2.6, 1.2) becomes pixel (100, 760); y grows upwards in both spaces.
  static Vec2 Pixel(Vec2 world) { return {360 + world.x * 100, 640 + world.y * 100}; }
  static Vec2 TexelPixel(float u, float v) { return {310 + u, 460 + v}; }

  Engine engine;
  std::shared_ptr<Texture> design;
  Node *brush = nullptr, *board = nullptr;
};

TEST_F(PracticeBoard, TestColorRevealsUnderTheBrushAndSnapsItBack) {
  brush->SetPosition({-2.6f, 1.2f, 0});
  auto* p = board->AddComponent<TestColor>();
  p->burshDrag = brush;
  p->dummyTexture = Stamp(100);
  engine.RunFrames(1);
  for (Rgba8 t : p->maskedSpriteTexture()->GetPixels32()) ASSERT_EQ(t.a, 0);

  input().FingerDown(0, Pixel({-2.6f, 1.2f}));
  engine.RunFrames(1);
  EXPECT_TRUE(p->detected());
  // Dragging holds the brush 0.6 left of and 0.6 above the finger, and paints where it is.
  const Vec2 target = TexelPixel(50, 20);
  // Texel (50, 20) is pixel (360, 480), so the finger goes to (420, 420), world (0.6, -2.2), and
  // the brush lands on the board's centre.
  input().FingerMove(0, {target.x + 60, target.y - 60});
  engine.RunFrames(1);
  EXPECT_NEAR(brush->position().x, 0, 1e-4f);
  EXPECT_NEAR(brush->position().y, -1.6f, 1e-4f);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(50, 20), (Rgba8{30, 140, 200, 100}));
  // One pixel further, the stamp spans columns 49 to 53 and still covers texel (50, 20), so its
  // alpha goes from 100 to 200.
  input().FingerMove(0, {target.x + 61, target.y - 60});
  engine.RunFrames(1);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixel32(50, 20).a, 200);
  EXPECT_EQ(design->GetPixel32(50, 20).a, 255) << "the design itself is never written";

  input().FingerUp(0, {target.x + 61, target.y - 60});
  engine.RunFrames(1);
  EXPECT_FALSE(p->detected());
  EXPECT_EQ(brush->position(), (Vec3{-2.6f, 1.2f, 0}));
}

TEST_F(PracticeBoard, TestColorKeepsTheBrushInsideItsBandAndIgnoresTwoFingers) {
  brush->SetPosition({-2.6f, 1.2f, 0});
  auto* p = board->AddComponent<TestColor>();
  p->burshDrag = brush;
  p->dummyTexture = Stamp(100);
  engine.RunFrames(1);
  input().FingerDown(0, Pixel({-2.6f, 1.2f}));
  engine.RunFrames(1);
  // Held 0.6 above the finger, the brush would land at -5.7; the band stops it at -5.
  input().FingerMove(0, Pixel({0, -6.3f}));
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(brush->position().y, -5);
  input().FingerDown(1, Pixel({1, 1}));
  input().FingerMove(0, Pixel({1, 2}));
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(brush->position().y, -5) << "two fingers move nothing";
}

// Vibration: at most once per second of painting frames, and only with the setting on. The
// finger holds the brush over the board for 150 moving frames of 1/60 s: 2.5 s of painting.
class PracticeVibration : public PracticeBoard {
 protected:
  // Returns only the buzzes of this run, as the difference of two counts. With alpha 10 a texel is
  // full after 26 strokes, before the first second is over, so the expected two buzzes also need
  // frames that reveal nothing new to count as painting.
  int BuzzesWhilePainting(int setting) {
    GetPrefs().SetInt(keys::kVibrate, setting);
    brush->SetPosition({0, -1.6f, 0});
    auto* p = board->AddComponent<TestColor>();
    p->burshDrag = brush;
    p->dummyTexture = Stamp(10);
    engine.RunFrames(1);
    const int before = GetDevice().vibrateCount();
    input().FingerDown(0, Pixel({0, -1.6f}));
    engine.RunFrames(1);
    for (int k = 0; k < 150; ++k) {
      // The 0.6 offsets keep the brush at the board's centre, and the alternating 0.1 pixel makes
      // every frame a moving one.
      input().FingerMove(0, Pixel({0.6f + 0.001f * (k % 2), -2.2f}));
      engine.RunFrames(1);
    }
    return GetDevice().vibrateCount() - before;
  }
};

TEST_F(PracticeVibration, TwiceInTwoAndAHalfSecondsOfPaintingWhenOn) { EXPECT_EQ(BuzzesWhilePainting(1), 2); }
TEST_F(PracticeVibration, NeverWhenOff) { EXPECT_EQ(BuzzesWhilePainting(0), 0); }

TEST_F(PracticeBoard, TextureAppearPaintsOnlyFullStampTexelsWithThePatternsOwnAlpha) {
  brush->SetPosition({-2.6f, -0.3f, 0});
  auto* p = board->AddComponent<TextureAppear>();
  p->burshDrag = brush;
  std::vector<Rgba8> stamp(25, Rgba8{255, 255, 255, 255});
  stamp[12].a = 200;  // the stamp's centre is soft
  p->dummyTexture = Texture::FromTexels(5, 5, stamp);
  engine.RunFrames(1);

  input().FingerDown(0, Pixel({-2.6f, -0.3f}));
  engine.RunFrames(1);
  EXPECT_TRUE(p->detected());
  EXPECT_EQ(brush->position(), (Vec3{-2.6f, -0.3f, 0})) << "the brush waits until the finger moves";
  // Paints under the finger once the brush has come along.
  for (float u : {20.0f, 21.0f, 62.0f}) {
    input().FingerMove(0, TexelPixel(u, 20));
    engine.RunFrames(1);
  }
  // A reference to the live mask, so the checks further down see later strokes too; the snapshot
  // to compare with has to be a copy.
  const Texture& mask = *p->maskedSpriteTexture();
  EXPECT_EQ(mask.GetPixel32(19, 21), (Rgba8{30, 140, 200, 255}));
  // With the finger at column 21 the stamp spans 19 to 23, so this texel meets a full stamp texel
  // just left of the soft centre.
  EXPECT_EQ(mask.GetPixel32(20, 20), (Rgba8{30, 140, 200, 255})) << "the next stroke's hard texel";
  EXPECT_EQ(mask.GetPixel32(62, 20).a, 0) << "clear texels of the pattern stay clear";
  EXPECT_EQ(mask.GetPixel32(62, 21).a, 255);
  std::vector<Rgba8> once = mask.GetPixels32();
  input().FingerMove(0, TexelPixel(62.0f, 20));
  engine.RunFrames(1);
  EXPECT_EQ(mask.GetPixels32(), once) << "painting the same place again changes nothing";

  input().FingerUp(0, TexelPixel(62, 20));
  engine.RunFrames(1);
  EXPECT_EQ(brush->position(), (Vec3{-2.6f, -0.3f, 0}));
  p->doneWork();
  EXPECT_EQ(mask.GetPixel32(62, 20), (Rgba8{30, 140, 200, 255})) << "done shows every texel of the rectangle";
  p->NullWork();
  EXPECT_EQ(mask.GetPixel32(20, 20).a, 0);
}

TEST_F(PracticeBoard, TextureAppearPaintsNothingWhenTheFingerIsOffTheBoard) {
  brush->SetPosition({0, -1.6f, 0});  // the brush lies over the board
  auto* p = board->AddComponent<TextureAppear>();
  p->burshDrag = brush;
  p->dummyTexture = Stamp(255);
  engine.RunFrames(1);
  input().FingerDown(0, Pixel({0, -1.6f}));
  engine.RunFrames(1);
  input().FingerMove(0, Pixel({0, 1.5f}));  // the brush follows the finger, off the board
  engine.RunFrames(1);
  // Puts the brush back over the board while the finger stays far above its top edge at y -1.4, so
  // only the finger's place can keep the stroke from painting.
  brush->SetPosition({0, -1.6f, 0});
  input().FingerMove(0, Pixel({0, 1.6f}));
  engine.RunFrames(1);
  int shown = 0;
  for (Rgba8 t : p->maskedSpriteTexture()->GetPixels32()) shown += t.a != 0;
  EXPECT_GT(shown, 0) << "the touch-down on the board painted";
  std::vector<Rgba8> before = p->maskedSpriteTexture()->GetPixels32();
  // The brush follows a moving finger, so it has to be put back before this move as well.
  brush->SetPosition({0, -1.6f, 0});
  input().FingerMove(0, Pixel({0, 2}));
  engine.RunFrames(1);
  EXPECT_EQ(p->maskedSpriteTexture()->GetPixels32(), before);
}

// On an interface picture shown twice its size (a 200 x 100 pattern over a 400 x 200 rectangle at
// the middle of the reference screen) a stroke at the rectangle's middle paints the pattern's
// middle, and one at its right quarter the texels three quarters across.
TEST(PatternOnInterface, AStrokeOverAStretchedPictureLandsUnderIt) {
  test::ResetGameState();
  Engine engine;
  test::AddReferenceCamera(engine);
  Node* canvas = engine.CreateNode("Canvas");
  canvas->AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::kExpand;
  canvas->AddComponent<Canvas>();
  Node* lips = canvas->AddChild("Lips");
  lips->SetSize({400, 200});
  std::vector<Rgba8> texels(200 * 100, Rgba8{200, 40, 90, 255});
  lips->AddComponent<Image>()->sprite =
      Sprite::Create(Texture::FromTexels(200, 100, texels, "pattern"), {}, {0.5f, 0.5f}, 100);
  auto* p = lips->AddComponent<TextureAppear>();
  p->blush = true;
  p->dummyTexture = Texture::FromTexels(3, 3, std::vector<Rgba8>(9, Rgba8{255, 255, 255, 255}), "stamp");
  engine.RunFrames(1);
  const Rect r = ScreenRectOf(*lips);
  ASSERT_NEAR(r.w, 400, 0.5f);
  p->EatIt(r.x + r.w / 2, r.y + r.h / 2);
  p->EatIt(r.x + r.w * 0.75f, r.y + r.h / 2);
  const Texture& mask = *p->maskedSpriteTexture();
  int shown = 0;
  for (Rgba8 t : mask.texels()) shown += t.a != 0;
  EXPECT_GT(shown, 0) << "the strokes painted";
  EXPECT_GT(mask.GetPixel32(100, 50).a + mask.GetPixel32(101, 51).a, 0) << "under the middle";
  EXPECT_GT(mask.GetPixel32(150, 50).a + mask.GetPixel32(151, 51).a, 0) << "three quarters across";
  EXPECT_EQ(mask.GetPixel32(125, 50).a, 0) << "nothing between the two";
}

}  // namespace
}  // namespace lip
