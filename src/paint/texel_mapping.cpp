#include "paint/texel_mapping.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite.h"

namespace lip {

Vec2 TexelsPerPixel(const Node& painted, const Sprite& sprite, bool onImage) {
  // Texels per world unit over pixels per world unit, in double, so that the reference screen
  // (12.8 units over 1280 pixels, 100 texels per unit, scale 1) comes out as exactly one.
  const Vec3 scale = painted.lossyScale();
  double pixelsPerUnitX = 0, pixelsPerUnitY = 0, texelsPerUnitX = 0, texelsPerUnitY = 0;
  if (onImage) {
    // An interface picture is stretched over its node's rectangle.
    const ScreenMapping m = WholeViewMappingOf(painted);
    pixelsPerUnitX = m.scale.x, pixelsPerUnitY = m.scale.y;
    const Vec2 size = painted.size();
    texelsPerUnitX = size.x != 0 ? sprite.rect.w / size.x : 0;
    texelsPerUnitY = size.y != 0 ? sprite.rect.h / size.y : 0;
  } else {
    const Camera* camera = Camera::main();
    if (!camera) return {1, 1};
    pixelsPerUnitX = pixelsPerUnitY =
        Screen::height() / (2.0 * static_cast<double>(camera->wholeHalfHeight()));
    texelsPerUnitX = texelsPerUnitY = sprite.pixelsPerUnit;
  }
  auto axis = [](double texelsPerUnit, double pixelsPerUnit, float s) {
    const double perPixel = std::fabs(static_cast<double>(s)) * pixelsPerUnit;
    return perPixel > 0 && texelsPerUnit > 0 ? static_cast<float>(texelsPerUnit / perPixel) : 1.0f;
  };
  return {axis(texelsPerUnitX, pixelsPerUnitX, scale.x), axis(texelsPerUnitY, pixelsPerUnitY, scale.y)};
}

}  // namespace lip
