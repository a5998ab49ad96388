#include "platform/render/blur.h"

#include "platform/render/camera.h"
#include "platform/render/screen_rect.h"

namespace lip {

void BlurEffect::Describe(TypeBuilder<BlurEffect>& t) {
  t.BuiltIn();
  DescribeRendererFields(t);
  t.Field("strength", &BlurEffect::strength);
}
LIP_COMPONENT(BlurEffect);

Rect BlurEffect::ScreenRect(const DrawContext& ctx) const {
  const Rect r = LocalRectOf(*node());
  const Vec3 local[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 world = node()->TransformPoint(local[i]);
    // A screen-space canvas works in pixels already; anything else is seen through the camera.
    corners[i] = ctx.screenSpace || !ctx.camera ? world.xy() : ctx.camera->WorldToScreenPoint(world).xy();
  }
  return BoundsOf(corners);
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
