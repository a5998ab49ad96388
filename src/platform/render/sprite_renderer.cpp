/*
 * Turns a sprite into one textured quad in the frame's draw list. BuildDraw sends the sprite's
 * world bounds through QuadCorners to get screen positions, and SpriteUv picks the part of the
 * texture to show.
 */
#include "platform/render/sprite_renderer.h"

#include <utility>

#include "platform/render/draw_list_builder.h"

namespace lip {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.BuiltIn();
  DescribeRenderer(t);
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}
LIP_COMPONENT(SpriteRenderer);

void SpriteRenderer::OnActivate() {
  if (Engine* e = node()->engine()) e->Module<DrawListBuilder>();
}

void SpriteUv(const Sprite& sprite, Vec2& uvMin, Vec2& uvMax) {
  // Without a texture the size counts as 1, which avoids a null read and a division by zero.
  const float w = sprite.texture ? static_cast<float>(sprite.texture->width()) : 1.0f;
  const float h = sprite.texture ? static_cast<float>(sprite.texture->height()) : 1.0f;
  uvMin = {sprite.rect.x / w, sprite.rect.y / h};
  uvMax = {(sprite.rect.x + sprite.rect.w) / w, (sprite.rect.y + sprite.rect.h) / h};
}

void QuadCorners(const DrawContext& ctx, const Rect& r, float z, Vec2 out[4]) {
  out[0] = ctx.NodeToScreen({r.x, r.y, z});
  out[1] = ctx.NodeToScreen({r.xMax(), r.y, z});
  out[2] = ctx.NodeToScreen({r.xMax(), r.yMax(), z});
  out[3] = ctx.NodeToScreen({r.x, r.yMax(), z});
}

void SpriteRenderer::BuildDraw(DrawContext& ctx) {
  if (!sprite) return;
  Color c = color;
  c.a *= ctx.alpha;
  // Tested before the item is added, so a fully faded sprite leaves nothing in the list.
  if (c.a <= 0) return;
  DrawItem& item = ctx.list->items.emplace_back();
  item.kind = DrawKind::kQuad;
  item.texture = sprite->texture;
  item.color = c;
  QuadCorners(ctx, sprite->worldBounds(), 0, item.corners);
  SpriteUv(*sprite, item.uvMin, item.uvMax);
  // Flipping swaps uv and leaves the corners alone: the picture mirrors inside the same rectangle,
  // even with an off-centre pivot.
  if (flipX) std::swap(item.uvMin.x, item.uvMax.x);
  if (flipY) std::swap(item.uvMin.y, item.uvMax.y);
}

}  // namespace lip
