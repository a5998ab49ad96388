#include "state/touch.h"

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void Utility::ResetForTests() { g_gameState.touch = {}; }

bool Utility::isTouched() { return Input::Get().touchCount() == 1; }

Vec2 Utility::getPositionVector2() {
  Input& in = Input::Get();
  if (in.touchCount() == 1) {
    if (Camera* cam = Camera::main()) {
      Vec2 s = in.GetTouch(0)->position;
      vector2D_getPositonVector2 = cam->ScreenToWorldPoint({s.x, s.y, 0}).xy();
    }
  }
  return vector2D_getPositonVector2;
}

std::optional<TouchPhase> Utility::getTouched_Phase2D(int touchedIndex) {
  const Touch* t = Input::Get().GetTouch(touchedIndex);
  if (!t) return std::nullopt;
  touchPhase = t->phase;
  return touchPhase;
}

bool Utility::isClicked_2D(Node* g) {
  status = false;
  Input& in = Input::Get();
  if (!g || in.touchCount() != 1 || in.GetTouch(0)->phase != TouchPhase::Began) return status;
  Camera* cam = Camera::main();
  if (!cam) return status;
  Vec2 mouse = in.mousePosition();
  Vec2 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0}).xy();
  Collider2D* hit = Engine::Current().Module<Physics2D>().OverlapPoint(world);
  status = hit && hit == g->GetComponent<Collider2D>();
  return status;
}

namespace {

// Whether the picture shows something (not a clear texel) at the screen point.
bool ShowsAt(const SpriteRenderer& picture, Vec2 screen) {
  const Sprite& sprite = *picture.sprite;
  const Vec3 local = ScreenToNodePoint(*picture.node(), screen);
  const Rect b = picture.localBounds();
  if (!sprite.texture || b.w <= 0 || b.h <= 0 || !b.Contains(local.xy())) return false;
  const int x = sprite.rect.x + static_cast<int>((local.x - b.x) / b.w * static_cast<float>(sprite.rect.w));
  const int y = sprite.rect.y + static_cast<int>((local.y - b.y) / b.h * static_cast<float>(sprite.rect.h));
  return sprite.texture->GetPixel32(x, y).a > 0;
}

}  // namespace

bool Utility::isPressedOn(Node* g) {
  if (isClicked_2D(g)) return true;
  Input& in = Input::Get();
  if (!g || in.touchCount() != 1 || in.GetTouch(0)->phase != TouchPhase::Began) return false;
  // A fingertip's width around the press: a thin handle is easy to miss by a few pixels.
  constexpr float kFinger = 12;
  const Vec2 press = in.mousePosition();
  const Vec2 around[] = {press, press + Vec2{kFinger, 0}, press - Vec2{kFinger, 0}, press + Vec2{0, kFinger},
                         press - Vec2{0, kFinger}};
  std::vector<SpriteRenderer*> pictures;
  g->GetComponentsInChildren<SpriteRenderer>(pictures);
  for (const SpriteRenderer* picture : pictures) {
    if (!picture->live() || !picture->sprite) continue;
    for (Vec2 p : around)
      if (ShowsAt(*picture, p)) {
        status = true;
        return true;
      }
  }
  return false;
}

}  // namespace lip
