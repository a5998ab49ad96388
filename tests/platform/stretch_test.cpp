// The bilinear stretch of 32-bit texels: centres on centres, checked against the literal form.
#include "platform/render/stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "literal_mix.h"

namespace lip {
namespace {

// The taps in doubles, the mix the literal one.
std::vector<uint32_t> LiteralStretch(const std::vector<uint32_t>& src, int sw, int sh, int w, int h) {
  auto tap = [](int i, int n, int srcN) {
    const double at = (i + 0.5) * srcN / n - 0.5;
    const int i0 = std::clamp(static_cast<int>(std::floor(at)), 0, srcN - 1);
    const double frac = std::clamp(at - i0, 0.0, 1.0);
    const uint32_t w1 = i0 == srcN - 1 ? 0 : static_cast<uint32_t>(std::floor(frac * 256 + 0.5));
    return StretchTap{i0, std::min(i0 + 1, srcN - 1), w1};
  };
  return testing::LiteralMix(
      src, sw, w, h, [&](int x) { return tap(x, w, sw); }, [&](int y) { return tap(y, h, sh); });
}

TEST(StretchTest, MatchesItsLiteralFormUpDownAndAtTheSameSize) {
  uint32_t seed = 9;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    int sw, sh, w, h;
  };
  // A backdrop's 1.5 times, odd factors, shrinking, one texel wide, no change at all, and one
  // large enough to be stretched in bands of rows at once.
  for (const Case c : {Case{48, 112, 72, 168}, Case{37, 23, 101, 64}, Case{90, 70, 31, 29}, Case{1, 5, 7, 9},
                       Case{40, 30, 40, 30}, Case{241, 499, 703, 1097}}) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h);
    std::vector<uint32_t> src(static_cast<size_t>(c.sw) * c.sh);
    for (uint32_t& t : src) t = next();
    std::vector<uint32_t> dst(static_cast<size_t>(c.w) * c.h);
    StretchBilinear(src.data(), c.sw, c.sh, c.sw, dst.data(), c.w, c.h, c.w);
    EXPECT_EQ(dst, LiteralStretch(src, c.sw, c.sh, c.w, c.h));
    if (c.sw == c.w && c.sh == c.h) {
      EXPECT_EQ(dst, src);
    }
  }
}

TEST(StretchTest, ReadsOnlyItsRectangleOfALargerPictureAndWritesOnlyItsOwn) {
  // A 6 x 4 block of a 10 x 8 picture, its pitch the picture's, into rows wider than the result.
  const int pw = 10, ph = 8, x0 = 3, y0 = 2, sw = 6, sh = 4, w = 15, h = 9, pitch = 20;
  std::vector<uint32_t> picture(static_cast<size_t>(pw) * ph, 0xff0000ffu), block;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const uint32_t t =
          0xff000000u | static_cast<uint32_t>(x * 40) << 8 | static_cast<uint32_t>(y * 60) << 16;
      picture[static_cast<size_t>(y0 + y) * pw + x0 + x] = t;
      block.push_back(t);
    }
  std::vector<uint32_t> dst(static_cast<size_t>(pitch) * h, 0x12345678u);
  StretchBilinear(picture.data() + y0 * pw + x0, sw, sh, pw, dst.data(), w, h, pitch);
  const std::vector<uint32_t> expected = LiteralStretch(block, sw, sh, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < pitch; ++x)
      ASSERT_EQ(dst[static_cast<size_t>(y) * pitch + x],
                x < w ? expected[static_cast<size_t>(y) * w + x] : 0x12345678u)
          << x << "," << y;
}

}  // namespace
}  // namespace lip
