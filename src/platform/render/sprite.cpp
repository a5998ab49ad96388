/*
 * Builds a Sprite from a texture, a rectangle, a pivot and a scale, repairing unusable values with
 * a warning; only a missing texture yields no sprite.
 */
#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/core/log.h"

namespace lip {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, IntRect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    LogError("sprite: no texture");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  std::string name = texture->name();
  if (rect.Empty()) {
    rect = texture->bounds();
  } else {
    // The far edges are summed in 64 bits, as x + w could overflow an int. On a texture 64 wide, x
    // 50 with w 30 is cut to w 14.
    int64_t x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int64_t x1 = std::min<int64_t>(int64_t{rect.x} + rect.w, texture->width());
    int64_t y1 = std::min<int64_t>(int64_t{rect.y} + rect.h, texture->height());
    IntRect clipped{static_cast<int>(x0), static_cast<int>(y0),
                    static_cast<int>(std::max<int64_t>(x1 - x0, 0)),
                    static_cast<int>(std::max<int64_t>(y1 - y0, 0))};
    if (clipped != rect) {
      LogWarning("sprite '{}': rectangle ({}, {}, {} x {}) clipped to the {} x {} texture", name, rect.x,
                 rect.y, rect.w, rect.h, texture->width(), texture->height());
    }
    // A rectangle wholly outside the texture clips to nothing and falls back to the whole texture.
    rect = clipped.Empty() ? texture->bounds() : clipped;
  }
  // Written as a negation so that NaN is caught too.
  if (!(pixelsPerUnit > 0)) {
    LogWarning("sprite '{}': pixels per unit {} is not usable, {} used", name, pixelsPerUnit,
               kDefaultPixelsPerUnit);
    pixelsPerUnit = kDefaultPixelsPerUnit;
  }
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace lip
