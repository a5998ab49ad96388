#include "paint/brush_rest_look.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"

namespace lip {

void BrushRestLook::Describe(TypeBuilder<BrushRestLook>& t) {
  t.Field("rest", &BrushRestLook::rest)
      .Field("aside", &BrushRestLook::aside)
      .Field("reach", &BrushRestLook::reach)
      .Field("drawn", &BrushRestLook::drawn);
}
LIP_COMPONENT(BrushRestLook);

Vec3 BrushRestLook::DrawnRest() const {
  const float x = rest.x > 0 ? -aside.x : aside.x;  // a right-hand rest is drawn to the right
  return {rest.x + x, rest.y + aside.y, rest.z};
}

void BrushRestLook::OnFirstRun() {
  for (const Handle<Node>& h : drawn) home_.push_back(h.get() ? h->localPosition() : Vec3{});
  ready_ = true;
}

Vec2 BrushRestLook::AsideNow() const {
  const Vec3 p = node()->position();
  const float d = std::hypot(p.x - rest.x, p.y - rest.y);
  const float t = reach > 0 ? std::clamp(1 - d / reach, 0.0f, 1.0f) : (d == 0 ? 1.0f : 0.0f);
  const Vec3 to = DrawnRest();
  return {(to.x - rest.x) * t, (to.y - rest.y) * t};
}

// After the painters have moved the brush this frame, so the look follows at once.
void BrushRestLook::OnLateFrame() {
  if (!ready_) return;
  const Vec2 world = AsideNow();
  const Vec3 scale = node()->lossyScale();
  const Vec2 local{scale.x != 0 ? world.x / scale.x : 0, scale.y != 0 ? world.y / scale.y : 0};
  for (size_t i = 0; i < drawn.size() && i < home_.size(); ++i)
    if (Node* n = drawn[i].get())
      n->SetLocalPosition({home_[i].x + local.x, home_[i].y + local.y, home_[i].z});
}

}  // namespace lip
