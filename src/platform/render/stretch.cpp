#include "platform/render/stretch.h"

#include "platform/core/row_bands.h"
#include "platform/core/wide_clones.h"

#include <algorithm>

namespace lip {
namespace {

// A band's worth of destination texels: below two of them a stretch is not split.
constexpr long long kTexelsPerBand = 128 * 1024;

// A row of source texel pairs stretched: each channel a * (256 - w1) + b * w1, which fits 16 bits.
// Built for AVX2 as well, picked when the processor has it: the same integers either way.
LIP_AVX2_CLONES void StretchRow(const uint8_t* __restrict a, const uint8_t* __restrict b,
                                const uint16_t* __restrict w1, uint16_t* __restrict out, size_t n) {
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint16_t>(a[k] * (256 - w1[k]) + b[k] * w1[k]);
}

// One destination row mixed from two stretched rows: (r0 * w0 + r1 * w1 + 32768) >> 16 with
// w0 = 256 - w1, in 16-bit lanes and the same integers: each stretched value split into its high
// and low bytes, whose weighted sums fit 16 bits, and the low sum's carry added (the rounding's
// 32768 is 128 of those carries); the sum before the last shift is at most 65408.
LIP_AVX2_CLONES void MixRows(const uint16_t* __restrict r0, const uint16_t* __restrict r1,
                             uint8_t* __restrict d, size_t n, uint32_t weight1) {
  const uint16_t w1 = static_cast<uint16_t>(weight1), w0 = static_cast<uint16_t>(256 - weight1);
  for (size_t k = 0; k < n; ++k) {
    const uint16_t high = static_cast<uint16_t>((r0[k] >> 8) * w0 + (r1[k] >> 8) * w1);
    const uint16_t low = static_cast<uint16_t>((r0[k] & 255) * w0 + (r1[k] & 255) * w1);
    d[k] = static_cast<uint8_t>(static_cast<uint16_t>(high + (low >> 8) + 128) >> 8);
  }
}

// Destination rows [y0, y1) of StretchWithTaps, on the calling thread.
void StretchRows(const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, int w, int y0, int y1,
                 ptrdiff_t dstPitch, const std::vector<StretchTap>& xs, const std::vector<StretchTap>& ys);

}  // namespace

std::vector<StretchTap> CentreTaps(int n, int srcN) {
  std::vector<StretchTap> taps(static_cast<size_t>(std::max(n, 0)));
  if (srcN <= 0) return taps;
  for (int i = 0; i < n; ++i) {
    // at = ((2i + 1) * srcN - n) / (2n), kept as a whole part and a rest.
    const int64_t top = (2 * int64_t{i} + 1) * srcN - n, bottom = 2 * int64_t{n};
    int64_t whole = top >= 0 ? top / bottom : -((-top + bottom - 1) / bottom);
    int64_t rest = top - whole * bottom;  // 0 <= rest < bottom
    if (whole < 0) whole = 0, rest = 0;
    if (whole >= srcN - 1) whole = srcN - 1, rest = 0;
    const int i0 = static_cast<int>(whole);
    // The rest's share of 256, rounded.
    taps[static_cast<size_t>(i)] = {i0, std::min(i0 + 1, srcN - 1),
                                    static_cast<uint32_t>((rest * 512 + bottom) / (2 * bottom))};
  }
  return taps;
}

void StretchWithTaps(const uint32_t* src, int sw, int sh, ptrdiff_t srcPitch, uint32_t* dst, int w, int h,
                     ptrdiff_t dstPitch, const std::vector<StretchTap>& xs,
                     const std::vector<StretchTap>& ys) {
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || xs.size() < static_cast<size_t>(w) ||
      ys.size() < static_cast<size_t>(h))
    return;
  // Each destination row is mixed from its own two source rows, so bands of rows are stretched at
  // once, each the same integers as the whole.
  const int bands = std::min(BandsFor(static_cast<long long>(w) * h, kTexelsPerBand), h);
  RunBands(bands, [&](int band) {
    StretchRows(src, srcPitch, dst, w, static_cast<int>(int64_t{h} * band / bands),
                static_cast<int>(int64_t{h} * (band + 1) / bands), dstPitch, xs, ys);
  });
}

namespace {

void StretchRows(const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, int w, int y0, int y1,
                 ptrdiff_t dstPitch, const std::vector<StretchTap>& xs, const std::vector<StretchTap>& ys) {
  const size_t n = static_cast<size_t>(w) * 4;
  static thread_local std::vector<uint16_t> weights, stretched;
  static thread_local std::vector<uint32_t> left, right;
  weights.resize(n);
  left.resize(static_cast<size_t>(w));
  right.resize(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x)
    for (int ch = 0; ch < 4; ++ch)
      weights[static_cast<size_t>(x) * 4 + ch] = static_cast<uint16_t>(xs[static_cast<size_t>(x)].w1);
  // The two source rows the current destination row lies between, stretched across: rows come in
  // order, so each is stretched once into whichever slot holds a row no longer needed.
  stretched.resize(2 * n);
  int held[2] = {-1, -1};
  // keep: the slot the row before in the same destination row is in, not to be taken.
  auto row = [&](int r, int keep, int& slot) -> const uint16_t* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == r) return slot = k, stretched.data() + static_cast<size_t>(k) * n;
    const int k = keep >= 0 ? 1 - keep : (held[0] == -1 || (held[1] != -1 && held[0] < held[1]) ? 0 : 1);
    slot = k;
    const uint32_t* s = src + static_cast<ptrdiff_t>(r) * srcPitch;
    for (int x = 0; x < w; ++x) {
      const StretchTap t = xs[static_cast<size_t>(x)];
      left[static_cast<size_t>(x)] = s[t.i0];
      right[static_cast<size_t>(x)] = s[t.i1];
    }
    uint16_t* out = stretched.data() + static_cast<size_t>(k) * n;
    StretchRow(reinterpret_cast<const uint8_t*>(left.data()), reinterpret_cast<const uint8_t*>(right.data()),
               weights.data(), out, n);
    held[k] = r;
    return out;
  };
  for (int y = y0; y < y1; ++y) {
    const StretchTap t = ys[static_cast<size_t>(y)];
    int first = -1, second = -1;
    const uint16_t* r0 = row(t.i0, -1, first);
    const uint16_t* r1 = row(t.i1, first, second);
    MixRows(r0, r1, reinterpret_cast<uint8_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch), n, t.w1);
  }
}

}  // namespace

void StretchBilinear(const uint32_t* src, int sw, int sh, ptrdiff_t srcPitch, uint32_t* dst, int w, int h,
                     ptrdiff_t dstPitch) {
  StretchWithTaps(src, sw, sh, srcPitch, dst, w, h, dstPitch, CentreTaps(w, sw), CentreTaps(h, sh));
}

}  // namespace lip
