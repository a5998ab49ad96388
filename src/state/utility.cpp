#include "state/utility.h"

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/draw_order.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

Vec2 Utility::vector2D_getPositonVector2;
TouchPhase Utility::touchPhase = TouchPhase::Began;
bool Utility::status = false;

void Utility::ResetForTests() {
  vector2D_getPositonVector2 = {};
  touchPhase = TouchPhase::Began;
  status = false;
}

bool Utility::isTouched() { return Input::Get().touchCount() == 1; }

Vec2 Utility::getPositionVector2() {
  Input& in = Input::Get();
  if (in.touchCount() == 1) {
    // Without a main camera the previous position is returned, which is the origin before any
    // touch was converted.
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
  // Cleared first, so each early return below reports false rather than the previous tap.
  status = false;
  Input& in = Input::Get();
  // The count is tested before GetTouch(0) is dereferenced; keep that order.
  if (!g || in.touchCount() != 1 || in.GetTouch(0)->phase != TouchPhase::Began) return status;
  Camera* cam = Camera::main();
  if (!cam) return status;
  Vec2 mouse = in.mousePosition();
  Vec2 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0}).xy();
  Collider2D* hit = Engine::Current().Module<Physics2D>().OverlapPoint(world);
  status = hit && hit == g->GetComponent<Collider2D>();
  return status;
}

bool Utility::isPressedOn(Node* g) {
  if (isClicked_2D(g)) return true;
  Input& in = Input::Get();
  if (!g || in.touchCount() != 1 || in.GetTouch(0)->phase != TouchPhase::Began) return false;
  const Vec2 press = in.mousePosition();
  std::vector<SpriteRenderer*> pictures;
  g->GetComponentsInChildren<SpriteRenderer>(pictures);
  for (const SpriteRenderer* picture : pictures) {
    if (!picture->live() || !picture->sprite) continue;
    const Rect r = picture->localBounds();
    const Node& at = *picture->node();
    const Vec2 corners[4] = {NodeToScreenPoint(at, {r.x, r.y, 0}), NodeToScreenPoint(at, {r.xMax(), r.y, 0}),
                             NodeToScreenPoint(at, {r.xMax(), r.yMax(), 0}),
                             NodeToScreenPoint(at, {r.x, r.yMax(), 0})};
    if (QuadContains(corners, press)) return status = true;
  }
  return false;
}

}  // namespace lip
