// A picture to draw: a rectangle of a texture, the point of it that sits on the node's position,
// and how many texels make one world unit.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

struct Sprite {
  static constexpr float kDefaultPixelsPerUnit = 100;

  std::shared_ptr<Texture> texture;
  IntRect rect;            // in texels of the texture, origin bottom-left
  Vec2 pivot{0.5f, 0.5f};  // 0..1 across the rectangle
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  std::string name;

  // A null texture is a content error: logged, nullptr. The rectangle is clipped to the texture
  // (an empty one means the whole texture) and a pixels-per-unit of 0 or below falls back to the
  // default, each with a log line, so a sprite never has zero or infinite world size.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, IntRect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);

  // Size in world units at scale 1.
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // Offset from the pivot to the rectangle's lower-left corner, in world units.
  Vec2 worldMin() const { return {-pivot.x * worldSize().x, -pivot.y * worldSize().y}; }
  // The rectangle in world units relative to the node's position, at scale 1.
  Rect worldBounds() const {
    Vec2 s = worldSize(), m = worldMin();
    return {m.x, m.y, s.x, s.y};
  }
};

}  // namespace lip
