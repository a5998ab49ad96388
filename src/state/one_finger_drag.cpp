// The one-finger drag: a node picked up under the finger follows it, keeping where it was held.
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

void AppController::dragStrat(Node* node) {
  if (!node) return;
  if (Utility::isTouched()) {
    Vec2 touch = Utility::getPositionVector2();
    std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
    if (phase == TouchPhase::Began) {
      myDragerName = node->name();
      Collider2D* hit = Engine::Current().Module<Physics2D>().OverlapPoint(touch);
      if (hit && hit == node->GetComponent<Collider2D>()) {
        Vec3 p = node->position();
        offset = {p.x - touch.x, p.y - touch.y};
        detaced = true;
      }
    }
    if (detaced) node->SetPosition({touch.x + offset.x, touch.y + offset.y, 0});
  }
  const Touch* t = Input::Get().GetTouch(0);
  if (t && t->phase == TouchPhase::Ended) detaced = false;
}

}  // namespace lip
