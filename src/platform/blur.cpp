#include "platform/blur.h"

#include <algorithm>

#include "platform/camera.h"

namespace lip {

void BlurEffect::Describe(TypeBuilder<BlurEffect>& t) {
  DescribeRendererFields(t);
  t.Field("strength", &BlurEffect::strength);
}
LIP_COMPONENT(BlurEffect);

Rect BlurEffect::ScreenRect(const DrawContext& ctx) const {
  Vec2 size = node()->size(), pivot = node()->pivot();
  Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  Vec2 hi{lo.x + size.x, lo.y + size.y};
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    Vec3 world = node()->TransformPoint(Vec3(corners[i]));
    // A screen-space canvas works in pixels already; anything else is seen through the camera.
    Vec2 p = ctx.screenSpace || !ctx.camera ? world.xy() : ctx.camera->WorldToScreenPoint(world).xy();
    x0 = i ? std::min(x0, p.x) : p.x;
    y0 = i ? std::min(y0, p.y) : p.y;
    x1 = i ? std::max(x1, p.x) : p.x;
    y1 = i ? std::max(y1, p.y) : p.y;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void BlurEffect::BuildDraw(DrawContext& ctx) {
  // A hidden group or a strength of nothing leaves the background as it is.
  if (!ctx.list || strength <= 0 || ctx.alpha <= 0) return;
  DrawItem item;
  item.kind = DrawKind::kBlur;
  item.rect = ScreenRect(ctx);
  item.blurRadius = strength;
  item.color = color;
  ctx.list->items.push_back(std::move(item));
}

}  // namespace lip
