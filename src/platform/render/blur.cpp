#include "platform/render/blur.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen_rect.h"
#include "platform/render/stretch.h"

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

namespace lip {
namespace {

// The rounded quotient (x + span / 2) / span as a multiply and a shift, exact for every sum a
// pass can make (checked for each of them when a span is first used); division stays as the
// fallback for spans no shift fits.
struct RoundedDivide {
  int span = 1;
  uint32_t multiplier = 0;
  int shift = 0;
  bool exact = false;

  explicit RoundedDivide(int s) : span(s) {
    const uint64_t top = 255ull * span + span / 2;
    for (int k = 31; k >= 8 && !exact; --k) {
      const uint64_t m = (1ull << k) / span + 1;
      if (top * m >= (1ull << 32)) continue;
      bool ok = true;
      for (uint64_t x = 0; x <= top && ok; ++x) ok = ((x * m) >> k) == x / span;
      if (ok) multiplier = static_cast<uint32_t>(m), shift = k, exact = true;
    }
  }
};

// Along each row: a running sum per channel, the window clamped at both ends.
template <typename Divide>
void RowPass(const uint8_t* __restrict src, uint8_t* __restrict dst, int w, int h, int box, Divide div) {
  auto at = [&](int i) { return std::clamp(i, 0, w - 1) * 4; };
  for (int row = 0; row < h; ++row) {
    const uint8_t* s = src + static_cast<size_t>(row) * w * 4;
    uint8_t* d = dst + static_cast<size_t>(row) * w * 4;
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = -box; i <= box; ++i) {
      const int k = at(i);
      s0 += s[k], s1 += s[k + 1], s2 += s[k + 2], s3 += s[k + 3];
    }
    auto step = [&](int i, int add, int sub) {
      d[i * 4] = static_cast<uint8_t>(div(s0));
      d[i * 4 + 1] = static_cast<uint8_t>(div(s1));
      d[i * 4 + 2] = static_cast<uint8_t>(div(s2));
      d[i * 4 + 3] = static_cast<uint8_t>(div(s3));
      s0 += static_cast<uint32_t>(s[add]) - s[sub];
      s1 += static_cast<uint32_t>(s[add + 1]) - s[sub + 1];
      s2 += static_cast<uint32_t>(s[add + 2]) - s[sub + 2];
      s3 += static_cast<uint32_t>(s[add + 3]) - s[sub + 3];
    };
    // The window is clamped only near the ends of the row; between them it needs no clamp.
    const int from = std::min(w, box), to = std::max(from, w - box - 1);
    int i = 0;
    for (; i < from; ++i) step(i, at(i + box + 1), at(i - box));
    for (; i < to; ++i) step(i, (i + box + 1) * 4, (i - box) * 4);
    for (; i < w; ++i) step(i, at(i + box + 1), at(i - box));
  }
}

// Down the columns, walking rows: one running sum per channel of every column, so each step
// reads and writes whole rows.
template <typename Divide>
void ColumnPass(const uint8_t* __restrict src, uint8_t* __restrict dst, int w, int h, int box, Divide div,
                uint32_t* __restrict sum) {
  const size_t n = static_cast<size_t>(w) * 4;
  auto row = [&](int r) { return src + static_cast<size_t>(std::clamp(r, 0, h - 1)) * n; };
  for (size_t k = 0; k < n; ++k) sum[k] = 0;
  for (int r = -box; r <= box; ++r) {
    const uint8_t* __restrict s = row(r);
    for (size_t k = 0; k < n; ++k) sum[k] += s[k];
  }
  for (int r = 0; r < h; ++r) {
    uint8_t* __restrict d = dst + static_cast<size_t>(r) * n;
    for (size_t k = 0; k < n; ++k) d[k] = static_cast<uint8_t>(div(sum[k]));
    const uint8_t* __restrict add = row(r + box + 1);
    const uint8_t* __restrict sub = row(r - box);
    for (size_t k = 0; k < n; ++k) sum[k] += static_cast<uint32_t>(add[k]) - sub[k];
  }
}

template <typename Divide>
void Passes(uint8_t* image, uint8_t* tmp, uint32_t* sums, int w, int h, int box, Divide div) {
  for (int k = 0; k < 3; ++k) {
    RowPass(image, tmp, w, h, box, div);
    ColumnPass(tmp, image, w, h, box, div, sums);
  }
}

}  // namespace

void BoxBlur(std::span<uint32_t> pixels, int w, int h, int radius, std::vector<uint32_t>& scratch) {
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h) return;
  const int box = std::max(1, radius / 2);
  static thread_local std::vector<RoundedDivide> divides;
  const RoundedDivide* div = nullptr;
  for (const RoundedDivide& d : divides)
    if (d.span == 2 * box + 1) div = &d;
  if (!div) div = &divides.emplace_back(2 * box + 1);
  const size_t count = static_cast<size_t>(w) * h;
  // The blurred copy, then the running sums of a row's channels.
  scratch.resize(count + static_cast<size_t>(w) * 4);
  // Byte views of the texels: channels are independent, so a texel's byte order does not matter.
  auto* image = reinterpret_cast<uint8_t*>(pixels.data());
  auto* tmp = reinterpret_cast<uint8_t*>(scratch.data());
  uint32_t* sums = scratch.data() + count;
  const uint32_t half = static_cast<uint32_t>(div->span / 2);
  if (div->exact) {
    const uint32_t m = div->multiplier;
    const int shift = div->shift;
    Passes(image, tmp, sums, w, h, box, [=](uint32_t sum) { return ((sum + half) * m) >> shift; });
  } else {
    const uint32_t span = static_cast<uint32_t>(div->span);
    Passes(image, tmp, sums, w, h, box, [=](uint32_t sum) { return (sum + half) / span; });
  }
}

int BlurFactorFor(int w, int h) {
  if (static_cast<int64_t>(w) * h < 256 * 256) return 1;
  return std::max(2, (std::min(w, h) + 90) / 180);
}

double BlurSpread(int w, int h, int radius) {
  // Three box passes each way of 2 * box + 1 texels, at the reduced size.
  const int f = BlurFactorFor(w, h);
  const bool reduced = f > 1 && w >= 2 * f && h >= 2 * f;
  const int box = std::max(1, (reduced ? std::max(2, (radius + f / 2) / f) : radius) / 2);
  const double span = 2.0 * box + 1, scale = reduced ? f : 1;
  return scale * scale * 3 * (span * span - 1) / 12;
}

void ReducedBoxBlur(std::span<uint32_t> pixels, int w, int h, int radius, int factor,
                    std::vector<uint32_t>& scratch) {
  if (factor <= 1 || w < 2 * factor || h < 2 * factor) {
    BoxBlur(pixels, w, h, radius, scratch);
    return;
  }
  if (pixels.size() < static_cast<size_t>(w) * h) return;
  const int f = factor;
  const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  static thread_local std::vector<uint32_t> small, smallScratch;
  small.resize(static_cast<size_t>(sw) * sh);
  const auto* in = reinterpret_cast<const uint8_t*>(pixels.data());
  auto* out = reinterpret_cast<uint8_t*>(small.data());
  // Block means, channel by channel: a block's rows summed first (a plain loop over whole rows),
  // then each block's columns; blocks at the right and top edges hold fewer texels.
  const size_t n = static_cast<size_t>(w) * 4;
  static thread_local std::vector<uint16_t> columnSums;
  columnSums.resize(n);
  for (int by = 0; by < sh; ++by) {
    const int y0 = by * f, y1 = std::min(h, y0 + f);
    uint16_t* __restrict sum = columnSums.data();
    const uint8_t* __restrict first = in + static_cast<size_t>(y0) * n;
    for (size_t k = 0; k < n; ++k) sum[k] = first[k];
    for (int y = y0 + 1; y < y1; ++y) {
      const uint8_t* __restrict row = in + static_cast<size_t>(y) * n;
      for (size_t k = 0; k < n; ++k) sum[k] = static_cast<uint16_t>(sum[k] + row[k]);
    }
    for (int bx = 0; bx < sw; ++bx) {
      const int x0 = bx * f, x1 = std::min(w, x0 + f);
      const uint32_t count = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
      uint32_t c[4] = {0, 0, 0, 0};
      for (int x = x0; x < x1; ++x)
        for (int ch = 0; ch < 4; ++ch) c[ch] += sum[static_cast<size_t>(x) * 4 + ch];
      for (int ch = 0; ch < 4; ++ch)
        out[(static_cast<size_t>(by) * sw + bx) * 4 + ch] = static_cast<uint8_t>((c[ch] + count / 2) / count);
    }
  }
  BoxBlur(small, sw, sh, std::max(2, (radius + f / 2) / f), smallScratch);
  // Back to full size: each texel's centre sampled between the four nearest block centres, in
  // 8-bit fixed point.
  auto taps = [&](int n, int smallN) {
    std::vector<StretchTap> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float at = (static_cast<float>(i) + 0.5f) / static_cast<float>(f) - 0.5f;
      const int i0 = std::clamp(static_cast<int>(std::floor(at)), 0, smallN - 1);
      const int i1 = std::min(i0 + 1, smallN - 1);
      const float frac = std::clamp(at - static_cast<float>(i0), 0.0f, 1.0f);
      t[static_cast<size_t>(i)] = {i0, i1, static_cast<uint32_t>(std::lround(frac * 256))};
    }
    return t;
  };
  StretchWithTaps(small.data(), sw, sh, sw, pixels.data(), w, h, w, taps(w, sw), taps(h, sh));
}

}  // namespace lip
