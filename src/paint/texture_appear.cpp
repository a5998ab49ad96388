#include "paint/texture_appear.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

void TextureAppear::Describe(TypeBuilder<TextureAppear>& t) {
  t.Field("burshDrag", &TextureAppear::burshDrag)
      .Field("blush", &TextureAppear::blush)
      .Field("dummyTexture", &TextureAppear::dummyTexture);
  t.Op("CreateDummySprite", &TextureAppear::CreateDummySprite)
      .Op("NullWork", &TextureAppear::NullWork)
      .Op("doneWork", &TextureAppear::doneWork);
}
LIP_COMPONENT(TextureAppear);

static const Vec3 kBrushRest{-2.6f, -0.3f, 0};
static constexpr float kLowest = -5, kHighest = 9;

void TextureAppear::CreateDummySprite() {
  myRenderer_ = GetComponent<Image>();
  myRenderer1_ = GetComponent<SpriteRenderer>();
  Image* image = myRenderer_.get();
  SpriteRenderer* sprite = myRenderer1_.get();
  std::shared_ptr<Sprite> current =
      blush ? (image ? image->sprite : nullptr) : (sprite ? sprite->sprite : nullptr);
  RevealMask m = MakeRevealMask(current, *node(), blush);
  if (!m.maskedSpriteTexture) {
    LogError("pattern painter on \"{}\" has no picture to paint", node()->Path());
    return;
  }
  reveal_ = std::move(m);
  (blush ? image->sprite : sprite->sprite) = reveal_.maskedSprite;
}

void TextureAppear::OnFrame() {
  if (!Utility::isTouched() || AppController::IsDialog) return;
  touchPos_ = Utility::getPositionVector2();
  std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  if (!phase) return;
  Node* brush = burshDrag.get();
  // Strokes land right under the finger.
  const Vec2 mouse = Input::Get().mousePosition();
  switch (*phase) {
    case TouchPhase::Began:
      if (brush && brush->activeInHierarchy() && Utility::isPressedOn(brush)) {
        AppController::soundCheck(brush);
        detected_ = true;
      }
      if (OwnColliderAt(*this, touchPos_) && ColliderBoundsTouch(node(), brush) && brush->activeInHierarchy())
        EatIt(mouse.x, mouse.y);
      break;
    case TouchPhase::Moved:
      if (brush && brush->activeInHierarchy() && detected_)
        if (Camera* cam = Camera::main()) {
          Vec2 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0}).xy();
          brush->SetPosition({p.x, std::clamp(p.y, kLowest, kHighest), node()->position().z});
        }
      if (OwnColliderAt(*this, touchPos_) && ColliderBoundsTouch(node(), brush)) EatIt(mouse.x, mouse.y);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!detected_) break;
      detected_ = false;
      if (brush) brush->SetPosition(kBrushRest);
      break;
    case TouchPhase::Stationary: break;
  }
}

void TextureAppear::EatIt(float x, float y) {
  AppController::soundCheck(node());
  // The pattern's texels as they are, under the hard-edged stamp.
  StrokeOnScreen(reveal_, dummyTexture.get(), {x, y}, RevealMode::kFreeTexture, true);
}

void TextureAppear::NullWork() {
  if (reveal_.originalSpriteTexture && reveal_.maskedSpriteTexture)
    ClearMask(*reveal_.originalSpriteTexture, *reveal_.maskedSpriteTexture);
}

// Shows the whole rectangle: fully transparent texels become opaque in their stored colour.
void TextureAppear::doneWork() {
  if (!reveal_.originalSpriteTexture || !reveal_.maskedSpriteTexture) return;
  std::vector<Rgba8> texels = reveal_.originalSpriteTexture->GetPixels32();
  for (Rgba8& t : texels)
    if (t.a == 0) t.a = 255;
  reveal_.maskedSpriteTexture->SetPixels32(texels);
  reveal_.maskedSpriteTexture->Apply();
}

}  // namespace lip
