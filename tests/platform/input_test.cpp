#include "platform/ui/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/ad_kit.h"

namespace lip {
namespace {

TEST(Input, PhasesOfOneFingerAcrossFramesIncludingATapWithinOneFrame) {
  Engine engine;
  Input& in = engine.Module<Input>();
  std::vector<TouchPhase> seen;
  // Frames without a touch add nothing, so the eight frames below leave six phases.
  auto frame = [&] {
    engine.Frame(1 / 60.f);
    if (in.touchCount() > 0) seen.push_back(in.GetTouch(0)->phase);
  };
  in.FingerDown(0, {10, 10});
  frame();
  frame();
  in.FingerMove(0, {20, 10});
  frame();
  in.FingerUp(0, {20, 10});
  frame();
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  in.FingerDown(1, {5, 5});
  in.FingerUp(1, {5, 5});  // down and up before the frame samples
  frame();
  frame();
  frame();
  using P = TouchPhase;
  EXPECT_EQ(seen, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended, P::Began, P::Ended}));
  EXPECT_EQ(in.mousePosition(), (Vec2{5, 5}));
}

TEST(Input, SecondFingerCountsUnlessMultiTouchIsOffAndBackKeyLastsOneFrame) {
  Engine engine;
  Input& in = engine.Module<Input>();
  in.FingerDown(0, {1, 1});
  in.FingerDown(1, {2, 2});
  engine.Frame(0.01f);
  EXPECT_EQ(in.touchCount(), 2);
  // Both fingers are still down here; the next frame hides the second one.
  in.multiTouchEnabled = false;
  engine.Frame(0.01f);
  EXPECT_EQ(in.touchCount(), 1);
  in.PressBack();
  engine.Frame(0.01f);
  EXPECT_TRUE(in.backReleased());
  engine.Frame(0.01f);
  EXPECT_FALSE(in.backReleased());
}

// An ad kit whose full-screen card is up or not, and which takes the back key while it is.
class CardAdKit : public AdKit {
 public:
  bool cardUp = false;
  int backKeys = 0;
  bool IsRewardedVideoAvaialable() override { return false; }
  void ShowRewardedVideo() override {}
  void ShowRewardedInterstitialVideo() override {}
  bool HasInterstitialAvailable() override { return false; }
  void ShowInterstitial() override {}
  void ShowRewardedVideoButtonClicked() override {}
  bool IsInterstitialAvailable() override { return false; }
  void ShowMediationInterstitial(const std::string&) override {}
  bool TakeBackKey() override { return cardUp && ++backKeys > 0; }
};

TEST(Input, AnAdCardUpTakesTheBackKeyBeforeTheGame) {
  Engine engine;
  Input& in = engine.Module<Input>();
  auto owned = std::make_unique<CardAdKit>();
  CardAdKit* kit = owned.get();
  SetAdKit(std::move(owned));
  in.PressBack();
  engine.Frame(0.01f);
  EXPECT_TRUE(in.backReleased());
  kit->cardUp = true;
  in.PressBack();
  engine.Frame(0.01f);
  EXPECT_FALSE(in.backReleased());
  EXPECT_EQ(kit->backKeys, 1);
  // Without any ad kit the game has the key again.
  SetAdKit(nullptr);
  in.PressBack();
  engine.Frame(0.01f);
  EXPECT_TRUE(in.backReleased());
}

TEST(Camera, ScreenWorldConversionAtAnyScreenSize) {
  Engine engine;
  Node* cam = engine.CreateNode("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam->GetComponent<Camera>());
  struct Case {
    int w, h;
    Vec3 screen, world;
  };
  // The view is 12.8 units high at each size: 1280 px gives 100 px per unit, 1920 px gives 150, so
  // x 1080 is 540 / 150 = 3.6. Screen z is the distance from the camera at -10.
  for (Case c : {Case{720, 1280, {360, 640, 0}, {0, 0, -10}}, Case{720, 1280, {0, 0, 10}, {-3.6f, -6.4f, 0}},
                 Case{1080, 1920, {1080, 1920, 0}, {3.6f, 6.4f, -10}},
                 Case{600, 1300, {300, 0, 0}, {0, -6.4f, -10}}}) {
    Screen::SetSize(c.w, c.h);
    Vec3 w = Camera::main()->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.w;
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    Vec3 back = Camera::main()->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
  Screen::SetSize(720, 1280);
  engine.Destroy(cam);
  engine.Frame(0.01f);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace lip
