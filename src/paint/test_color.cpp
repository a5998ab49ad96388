#include "paint/test_color.h"

#include <algorithm>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"
#include "state/touch.h"

namespace lip {

void TestColor::Describe(TypeBuilder<TestColor>& t) {
  t.Field("burshDrag", &TestColor::burshDrag).Field("dummyTexture", &TestColor::dummyTexture);
  t.Op("BurshDelay", &TestColor::BurshDelay)
      .Op("CreateDummySprite", &TestColor::CreateDummySprite)
      .Op("CreateDummyTexture", &TestColor::CreateDummyTexture);
}
LIP_COMPONENT(TestColor);

// The brush rests to the left of the board; it is held inside this band of heights.
static const Vec3 kBrushRest{-2.6f, 1.2f, 0};
static constexpr float kLowest = -5, kHighest = 9;

void TestColor::CreateDummySprite() {
  myRenderer1_ = GetComponent<SpriteRenderer>();
  SpriteRenderer* r = myRenderer1_.get();
  RevealMask m = MakeRevealMask(r ? r->sprite : nullptr, *node());
  // A missing renderer also ends here, since it yields a null sprite and so an empty mask; past
  // this check r is not null. On failure the previous reveal_ and sprite stay in place.
  if (!m.maskedSpriteTexture) {
    LogError("practice painter on \"{}\" has no picture to paint", node()->Path());
    return;
  }
  reveal_ = std::move(m);
  r->sprite = reveal_.maskedSprite;
}

void TestColor::BurshDelay() { ShowBrushAtRest(burshDrag.get(), kBrushRest); }

void TestColor::OnFrame() {
  if (!Utility::isTouched() || AppController::IsDialog) return;
  touchPos_ = Utility::getPositionVector2();
  std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  if (!phase) return;
  Node* brush = burshDrag.get();
  Camera* cam = Camera::main();
  Vec2 pointer{};
  if (cam) {
    Vec2 mouse = Input::Get().mousePosition();
    pointer = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0}).xy();
  }
  switch (*phase) {
    case TouchPhase::Began:
      if (brush && brush->activeInHierarchy() && Utility::isPressedOn(brush)) {
        AppController::soundCheck(brush);
        detected_ = true;
        CancelInvoke("BurshDelay");
        PlaceBrush(pointer, {0, 0});
      }
      // Touching down paints at once where the brush now is, under the finger.
      if (OwnColliderAt(*this, touchPos_) && ColliderBoundsTouch(node(), brush) &&
          brush->activeInHierarchy() && cam) {
        Vec3 s = cam->WorldToScreenPoint(brush->position());
        EatIt(s.x, s.y);
      }
      break;
    case TouchPhase::Moved:
      if (brush && brush->activeInHierarchy() && detected_) PlaceBrush(pointer, {-0.6f, 0.6f});
      if (ColliderBoundsTouch(node(), brush) && cam) {
        time_ += Engine::Current().time().deltaTime;
        Vec3 s = cam->WorldToScreenPoint(brush->position());
        EatIt(s.x, s.y);
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!detected_) break;
      detected_ = false;
      Invoke("BurshDelay", 1.5f);
      if (brush) brush->SetPosition(kBrushRest);
      break;
    case TouchPhase::Stationary: break;
  }
}

void TestColor::PlaceBrush(Vec2 pointer, Vec2 offset) {
  Node* brush = burshDrag.get();
  if (!brush) return;
  // The height is clamped after the offset is added: a drag at (1, 8.7) puts the brush at (0.4,
  // 9), not at 9.3. Depth is taken from the board.
  brush->SetPosition(
      {pointer.x + offset.x, std::clamp(pointer.y + offset.y, kLowest, kHighest), node()->position().z});
}

void TestColor::EatIt(float x, float y) {
  // A short buzz at most once per second of painting, when the player wants it.
  if (GetPrefs().GetInt(keys::kVibrate) == 1 && time_ > 1.0f) {
    try {
      GetDevice().Vibrate();
    } catch (const std::exception& e) {
      LogDebug("vibration failed: {}", e.what());
    }
    // Reset even when the vibration threw, so a failing device is tried again after another second
    // of painting rather than on each stroke.
    time_ = 0;
  }
  AppController::soundCheck(node());
  // The design-level rule; nothing here counts the texels.
  StrokeOnScreen(reveal_, dummyTexture.get(), {x, y}, RevealMode::kDesign);
}

}  // namespace lip
