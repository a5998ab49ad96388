#include "paint/brush_stamp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lip {

std::shared_ptr<Texture> SizedStamp(const Texture& stamp, Vec2 scale, float strength) {
  const int sw = stamp.width(), sh = stamp.height();
  if (sw <= 0 || sh <= 0 || !(scale.x > 0) || !(scale.y > 0)) return nullptr;
  strength = std::clamp(strength, 0.0f, 1.0f);
  // At most 256 texels across: the widest stamp the stroke takes in its fast form.
  const int w = std::clamp(static_cast<int>(std::lround(static_cast<float>(sw) * scale.x)), 3, 256);
  const int h = std::clamp(static_cast<int>(std::lround(static_cast<float>(sh) * scale.y)), 3, 256);
  const auto texels = stamp.texels();
  const auto alphaAt = [&](int x, int y) {
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    return static_cast<float>(texels[static_cast<size_t>(y) * sw + x].a);
  };
  std::vector<Rgba8> out(static_cast<size_t>(w) * h);
  const float fx = static_cast<float>(sw) / static_cast<float>(w),
              fy = static_cast<float>(sh) / static_cast<float>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The texel's centre on the original, and the four texels round it.
      const float u = (static_cast<float>(x) + 0.5f) * fx - 0.5f,
                  v = (static_cast<float>(y) + 0.5f) * fy - 0.5f;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      const float tx = u - static_cast<float>(x0), ty = v - static_cast<float>(y0);
      const float top = alphaAt(x0, y0) * (1 - tx) + alphaAt(x0 + 1, y0) * tx;
      const float bottom = alphaAt(x0, y0 + 1) * (1 - tx) + alphaAt(x0 + 1, y0 + 1) * tx;
      const float a = (top * (1 - ty) + bottom * ty) * strength;
      out[static_cast<size_t>(y) * w + x] = {255, 255, 255,
                                             static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L))};
    }
  return Texture::FromTexels(w, h, std::move(out), stamp.name() + " (sized)");
}

}  // namespace lip
