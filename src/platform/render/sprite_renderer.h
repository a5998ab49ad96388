// A sprite in the world: a quad of the sprite's size in world units (texels / pixelsPerUnit),
// placed by the sprite's pivot on the node and turned and scaled with the node.
#pragma once

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace lip {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;  // none draws nothing
  bool flipX = false;
  bool flipY = false;

  static void Describe(TypeBuilder<SpriteRenderer>& t);
  void BuildDraw(DrawContext& ctx) override;
  // The picture's rectangle in the node's own units (empty without a sprite).
  Rect localBounds() const { return sprite ? sprite->worldBounds() : Rect{}; }

 protected:
  void OnActivate() override;
};

// The area of a sprite's texture in uv (0..1, origin bottom-left).
void SpriteUv(const Sprite& sprite, Vec2& uvMin, Vec2& uvMax);
// The four corners of a local rectangle on screen: bottom-left, bottom-right, top-right, top-left.
void QuadCorners(const DrawContext& ctx, const Rect& local, float z, Vec2 out[4]);

}  // namespace lip
