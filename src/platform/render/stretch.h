// A bilinear stretch of 32-bit texels (four 8-bit channels, in any order), made for wide lanes:
// each source row is stretched across once, 16 bits a channel, and each destination row mixed
// from two of those, with 8-bit weights and one rounding at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lip {

// Where a destination texel samples along one axis: between source texels i0 and i1, w1 the weight
// of i1 out of 256.
struct StretchTap {
  int i0 = 0, i1 = 0;
  uint32_t w1 = 0;
};

// The taps of n destination texels over srcN source texels, centres on centres: the centre of
// destination texel i sits at ((i + 0.5) * srcN / n - 0.5) source texels, clamped to the first and
// last.
std::vector<StretchTap> CentreTaps(int n, int srcN);

// Every destination texel of w x h from the source texels of sw x sh (pitches in texels) along the
// given taps (xs: w of them, ys: h): the same integers for the same taps whatever the processor.
void StretchWithTaps(const uint32_t* src, int sw, int sh, ptrdiff_t srcPitch, uint32_t* dst, int w, int h,
                     ptrdiff_t dstPitch, const std::vector<StretchTap>& xs,
                     const std::vector<StretchTap>& ys);

// A picture of sw x sh stretched to w x h, centres on centres.
void StretchBilinear(const uint32_t* src, int sw, int sh, ptrdiff_t srcPitch, uint32_t* dst, int w, int h,
                     ptrdiff_t dstPitch);

}  // namespace lip
