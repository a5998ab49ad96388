// The bilinear mix as first written, for the tests of the engine's stretches: per texel and
// channel, plain integers, 8-bit weights and one rounding at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/stretch.h"

namespace lip::testing {

// w x h texels from the sw-wide source, texel (x, y) between the source texels tapX(x), tapY(y).
template <typename TapX, typename TapY>
std::vector<uint32_t> LiteralMix(const std::vector<uint32_t>& src, int sw, int w, int h, TapX tapX,
                                 TapY tapY) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const StretchTap tx = tapX(x), ty = tapY(y);
      auto at = [&](int sx, int sy, int ch) {
        return (src[static_cast<size_t>(sy) * sw + sx] >> (8 * ch)) & 255u;
      };
      uint32_t texel = 0;
      for (int ch = 0; ch < 4; ++ch) {
        const uint32_t top = at(tx.i0, ty.i0, ch) * (256 - tx.w1) + at(tx.i1, ty.i0, ch) * tx.w1;
        const uint32_t bottom = at(tx.i0, ty.i1, ch) * (256 - tx.w1) + at(tx.i1, ty.i1, ch) * tx.w1;
        texel |= ((top * (256 - ty.w1) + bottom * ty.w1 + 32768) >> 16) << (8 * ch);
      }
      out[static_cast<size_t>(y) * w + x] = texel;
    }
  return out;
}

}  // namespace lip::testing
