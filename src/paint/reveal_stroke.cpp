#include "paint/reveal_stroke.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/wide_clones.h"

namespace lip {
namespace {

// Stamp positions on the mask, computed exactly as the literal loop does (float, in order), so
// the ceilings agree to the last bit even where rounding touches an integer.
struct Axis {
  std::vector<int> target;  // -1 where skipped
};

// Into `a`, whose storage is kept from stroke to stroke.
void Targets(float centre, int stampSize, int maskSize, Axis& a) {
  a.target.resize(stampSize);
  float half = static_cast<float>(stampSize / 2);
  for (int k = 0; k < stampSize; ++k) {
    float t = centre - half + static_cast<float>(k);
    // Strict bounds on the float first (a NaN or a far-off centre from a recorded touch never
    // reaches the integer), and a ceiling equal to the size would be outside the texture.
    if (!(t > 0 && t < static_cast<float>(maskSize))) {
      a.target[k] = -1;
      continue;
    }
    int c = static_cast<int>(std::ceil(t));
    a.target[k] = c < maskSize ? c : -1;
  }
}

// For each mask alpha a, the smallest stamp alpha b with a/255 + b/255 >= 1 in float (256: none).
// The float sum is monotone in b, so "the texel becomes opaque" is one byte comparison.
const std::array<uint16_t, 256>& OpaqueThreshold() {
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (int a = 0; a < 256; ++a) {
      int b = 0;
      while (b < 256 && !(FromByte(static_cast<uint8_t>(a)) + FromByte(static_cast<uint8_t>(b)) >= 1.0f)) ++b;
      t[a] = static_cast<uint16_t>(b);
    }
    return t;
  }();
  return table;
}

// The opacity a reveal writes, M.a + s stored in 8 bits, is exactly the clamped sum of the two
// bytes (the float sum of two multiples of 1/255 never lands near a rounding edge; a test pins it
// for every pair). Whether the texel counts as opaque keeps the float comparison of the literal
// rule, since a sum of exactly 255 can fall a hair short of 1.0f.
inline uint8_t AddAlpha(uint8_t a, uint8_t b) {
  int s = a + b;
  return static_cast<uint8_t>(s > 255 ? 255 : s);
}

// The stamp texels that land on the mask form one block: targets grow with the stamp index, so
// the valid ones are contiguous.
struct Span {
  int first = -1, end = -1;  // [first, end) of stamp indices
  bool distinct = true;      // no two indices share a target
};

Span ValidSpan(const Axis& a) {
  Span s;
  int last = -1;
  for (int k = 0; k < static_cast<int>(a.target.size()); ++k) {
    int t = a.target[k];
    if (t < 0) continue;
    if (s.first < 0) s.first = k;
    s.end = k + 1;
    if (t <= last) s.distinct = false;
    last = t;
  }
  return s;
}

// Row by row over the mask (the cache-friendly order), without branches in the inner loop.
// Updates of different texels commute, so this equals the column-by-column order of the
// literal rule whenever no two stamp columns land on the same mask column (the caller checks).
template <RevealMode kMode>
StrokeResult StrokeByRows(const StrokeInput& in, const Axis& xs, const Axis& ys, Span cols, Span rows) {
  StrokeResult result;
  Texture& mask = *in.mask;
  const int mw = mask.width();
  const int sw = in.stamp->width();
  const auto& opaqueAt = OpaqueThreshold();
  Rgba8* m = mask.texels().data();
  const Rgba8* src = in.source->texels().data();
  const Rgba8* stamp = in.stamp->texels().data();
  // The weakest stamp alpha that paints: any, or only full for a hard-edged stamp.
  const uint8_t minStamp = in.hardEdge ? 255 : 1;
  const int srcW = in.source->width(), srcH = in.source->height();
  // Columns of the source, clamped to its edge like any texture read.
  int srcX[256];
  std::vector<int> wideSrcX;
  int* sx = srcX;
  if (cols.end - cols.first > 256) {
    wideSrcX.resize(cols.end - cols.first);
    sx = wideSrcX.data();
  }
  for (int i = cols.first; i < cols.end; ++i) sx[i - cols.first] = std::min(xs.target[i], srcW - 1);

  int count = 0;
  unsigned wrote = 0;
  for (int j = rows.first; j < rows.end; ++j) {
    const int y = ys.target[j];
    const Rgba8* stampRow = stamp + static_cast<size_t>(j) * sw;
    const Rgba8* srcRow = src + static_cast<size_t>(std::min(y, srcH - 1)) * srcW;
    Rgba8* maskRow = m + static_cast<size_t>(y) * mw;
    for (int i = cols.first; i < cols.end; ++i) {
      const uint8_t sa = stampRow[i].a;
      const Rgba8 c = srcRow[sx[i - cols.first]];
      Rgba8& t = maskRow[xs.target[i]];
      const Rgba8 old = t;
      unsigned ok;
      Rgba8 w;
      if constexpr (kMode == RevealMode::kDesign) {
        ok = (sa >= minStamp) & (old.a != 255) & (c.a != 0);
        count += static_cast<int>(ok & (sa >= opaqueAt[old.a]));
        w = {c.r, c.g, c.b, AddAlpha(old.a, sa)};
      } else if constexpr (kMode == RevealMode::kFreeColour) {
        ok = sa >= minStamp;
        w = {c.r, c.g, c.b, AddAlpha(old.a, sa)};
      } else if constexpr (kMode == RevealMode::kErase) {
        ok = (sa >= minStamp) & (old.a != 0);
        w = {old.r, old.g, old.b, static_cast<uint8_t>(old.a > sa ? old.a - sa : 0)};
      } else {
        ok = (sa >= minStamp) & (c.a != 0);
        w = c;
      }
      t = ok ? w : old;
      wrote |= ok;
    }
  }
  result.newlyOpaque = count;
  result.wrote = wrote != 0;
  // The upload covers the stamp's footprint on the mask.
  if (result.wrote) {
    int x0 = xs.target[cols.first], x1 = xs.target[cols.end - 1];
    int y0 = ys.target[rows.first], y1 = ys.target[rows.end - 1];
    mask.MarkChanged({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
  }
  return result;
}

// The stamp's rows as the spans of their painting texels, kept for the stamp last used (a brush
// uses one stamp stroke after stroke).
struct StampRows {
  uint64_t serial = 0, version = 0;
  std::vector<std::pair<int, int>> spans;  // [first, end) of the texels with alpha, per stamp row
};

const StampRows& RowsOf(const Texture& stamp) {
  static thread_local StampRows rows;
  if (rows.serial == stamp.serial() && rows.version == stamp.version() &&
      rows.spans.size() == static_cast<size_t>(stamp.height()))
    return rows;
  rows.serial = stamp.serial();
  rows.version = stamp.version();
  rows.spans.assign(static_cast<size_t>(stamp.height()), {0, 0});
  const int w = stamp.width();
  const auto texels = stamp.texels();
  for (int j = 0; j < stamp.height(); ++j) {
    const Rgba8* row = &texels[static_cast<size_t>(j) * w];
    int first = 0, end = w;
    while (first < end && row[first].a == 0) ++first;
    while (end > first && row[end - 1].a == 0) --end;
    rows.spans[static_cast<size_t>(j)] = {first, end};
  }
  return rows;
}

inline uint32_t Word(const Rgba8* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// One run of neighbouring texels of a stamp row, the source and the mask. Texels are handled as
// 32-bit words (alpha in the top byte), the rule's choices are masks and the opaque test is a
// compare, so the compiler turns the run into vector code. The opaque test a + s >= 255 is the
// float rule a/255 + s/255 >= 1 for every byte pair (a test checks all of them). Returns the
// texels that became opaque; `wrote` gathers whether any texel changed.
template <RevealMode kMode>
inline __attribute__((always_inline)) int StrokeRun(const Rgba8* __restrict st, const Rgba8* __restrict c,
                                                    Rgba8* __restrict t, int n, uint32_t minStamp,
                                                    uint32_t& wroteAny) {
  int count = 0;
  uint32_t wrote = 0;
  for (int i = 0; i < n; ++i) {
    const uint32_t s = Word(st + i), colour = Word(c + i), old = Word(t + i);
    const uint32_t sa = s >> 24, oa = old >> 24, ca = colour >> 24;
    const uint32_t sum = oa + sa;
    const uint32_t alpha = sum > 255 ? 255 : sum;
    uint32_t ok, w;
    if constexpr (kMode == RevealMode::kDesign) {
      ok = static_cast<uint32_t>(sa >= minStamp) & static_cast<uint32_t>(oa != 255) &
           static_cast<uint32_t>(ca != 0);
      count += static_cast<int>(ok & static_cast<uint32_t>(sum >= 255));
      w = (colour & 0x00ffffffu) | (alpha << 24);
    } else if constexpr (kMode == RevealMode::kFreeColour) {
      ok = static_cast<uint32_t>(sa >= minStamp);
      w = (colour & 0x00ffffffu) | (alpha << 24);
    } else if constexpr (kMode == RevealMode::kErase) {
      ok = static_cast<uint32_t>(sa >= minStamp) & static_cast<uint32_t>(oa != 0);
      w = (old & 0x00ffffffu) | ((oa > sa ? oa - sa : 0) << 24);
    } else {
      ok = static_cast<uint32_t>(sa >= minStamp) & static_cast<uint32_t>(ca != 0);
      w = colour;
    }
    const uint32_t keep = ok - 1;  // all ones where the texel stays
    const uint32_t out = (w & ~keep) | (old & keep);
    std::memcpy(static_cast<void*>(t + i), &out, 4);
    wrote |= ok;
  }
  wroteAny |= wrote;
  return count;
}

// The rows of a stroke by spans: where each stamp row's painting span starts in the stamp, the
// source and the mask, and how long it is.
struct SpanRow {
  const Rgba8* stamp;
  const Rgba8* source;
  Rgba8* mask;
  int n;
};

// Every run of a stroke, built for AVX2 as well (picked when the processor has it): the same
// integers either way, so the mask matches the literal stroke on any processor.
template <RevealMode kMode>
inline __attribute__((always_inline)) int StrokeRows(const SpanRow* rows, size_t count, uint32_t minStamp,
                                                     uint32_t& wroteAny) {
  int opaque = 0;
  uint32_t wrote = 0;
  for (size_t r = 0; r < count; ++r)
    opaque += StrokeRun<kMode>(rows[r].stamp, rows[r].source, rows[r].mask, rows[r].n, minStamp, wrote);
  wroteAny = wrote;
  return opaque;
}
LIP_AVX2_CLONES int DesignRows(const SpanRow* rows, size_t count, uint32_t minStamp, uint32_t& wrote) {
  return StrokeRows<RevealMode::kDesign>(rows, count, minStamp, wrote);
}
LIP_AVX2_CLONES int FreeColourRows(const SpanRow* rows, size_t count, uint32_t minStamp, uint32_t& wrote) {
  return StrokeRows<RevealMode::kFreeColour>(rows, count, minStamp, wrote);
}
LIP_AVX2_CLONES int FreeTextureRows(const SpanRow* rows, size_t count, uint32_t minStamp, uint32_t& wrote) {
  return StrokeRows<RevealMode::kFreeTexture>(rows, count, minStamp, wrote);
}
LIP_AVX2_CLONES int EraseRows(const SpanRow* rows, size_t count, uint32_t minStamp, uint32_t& wrote) {
  return StrokeRows<RevealMode::kErase>(rows, count, minStamp, wrote);
}

// The common stroke, where the stamp's columns land on neighbouring mask columns inside the
// source: each stamp row's painting span is one run of neighbouring texels in the stamp, the
// source and the mask.
StrokeResult StrokeBySpans(const StrokeInput& in, const Axis& xs, const Axis& ys, Span cols, Span rows) {
  StrokeResult result;
  Texture& mask = *in.mask;
  const int mw = mask.width(), sw = in.stamp->width();
  const int srcW = in.source->width(), srcH = in.source->height();
  const StampRows& spans = RowsOf(*in.stamp);
  Rgba8* m = mask.texels().data();
  const Rgba8* src = in.source->texels().data();
  const Rgba8* stamp = in.stamp->texels().data();
  const uint32_t minStamp = in.hardEdge ? 255 : 1;    // the weakest stamp alpha that paints
  const int x0 = xs.target[cols.first] - cols.first;  // mask column of stamp column 0
  std::vector<SpanRow> runs;
  runs.reserve(static_cast<size_t>(rows.end - rows.first));
  for (int j = rows.first; j < rows.end; ++j) {
    const int first = std::max(spans.spans[static_cast<size_t>(j)].first, cols.first);
    const int end = std::min(spans.spans[static_cast<size_t>(j)].second, cols.end);
    if (first >= end) continue;
    const int y = ys.target[j];
    runs.push_back({stamp + static_cast<size_t>(j) * sw + first,
                    src + static_cast<size_t>(std::min(y, srcH - 1)) * srcW + (x0 + first),
                    m + static_cast<size_t>(y) * mw + (x0 + first), end - first});
  }
  uint32_t wrote = 0;
  switch (in.mode) {
    case RevealMode::kDesign:
      result.newlyOpaque = DesignRows(runs.data(), runs.size(), minStamp, wrote);
      break;
    case RevealMode::kFreeColour:
      result.newlyOpaque = FreeColourRows(runs.data(), runs.size(), minStamp, wrote);
      break;
    case RevealMode::kFreeTexture:
      result.newlyOpaque = FreeTextureRows(runs.data(), runs.size(), minStamp, wrote);
      break;
    case RevealMode::kErase: result.newlyOpaque = EraseRows(runs.data(), runs.size(), minStamp, wrote); break;
  }
  result.wrote = wrote != 0;
  if (result.wrote) {
    int mx0 = xs.target[cols.first], mx1 = xs.target[cols.end - 1];
    int my0 = ys.target[rows.first], my1 = ys.target[rows.end - 1];
    mask.MarkChanged({mx0, my0, mx1 - mx0 + 1, my1 - my0 + 1});
  }
  return result;
}

// Whether the stamp's columns land on neighbouring mask columns, all inside the source.
bool Neighbouring(const Axis& xs, Span cols, int sourceWidth) {
  const int base = xs.target[cols.first] - cols.first;
  for (int i = cols.first; i < cols.end; ++i)
    if (xs.target[i] != base + i) return false;
  return xs.target[cols.end - 1] < sourceWidth;
}

}  // namespace

StrokeResult RevealStroke(const StrokeInput& in) {
  static thread_local Axis xs, ys;
  Targets(in.centre.x, in.stamp->width(), in.mask->width(), xs);
  Targets(in.centre.y, in.stamp->height(), in.mask->height(), ys);
  Span cols = ValidSpan(xs), rows = ValidSpan(ys);
  if (cols.first < 0 || rows.first < 0) return {};
  // Float rounding can make two neighbouring ceilings equal; then only the literal order is exact.
  if (!cols.distinct) return RevealStrokeLiteral(in);
  if (std::endian::native == std::endian::little && Neighbouring(xs, cols, in.source->width())) {
    return StrokeBySpans(in, xs, ys, cols, rows);
  }
  switch (in.mode) {
    case RevealMode::kDesign: return StrokeByRows<RevealMode::kDesign>(in, xs, ys, cols, rows);
    case RevealMode::kFreeColour: return StrokeByRows<RevealMode::kFreeColour>(in, xs, ys, cols, rows);
    case RevealMode::kFreeTexture: return StrokeByRows<RevealMode::kFreeTexture>(in, xs, ys, cols, rows);
    case RevealMode::kErase: return StrokeByRows<RevealMode::kErase>(in, xs, ys, cols, rows);
  }
  return {};
}

StrokeResult RevealStrokeLiteral(const StrokeInput& in) {
  StrokeResult result;
  Texture& mask = *in.mask;
  const int sw = in.stamp->width(), sh = in.stamp->height();
  for (int i = 0; i < sw; ++i) {
    for (int j = 0; j < sh; ++j) {
      float s = in.stamp->GetPixel(i, j).a;
      if (in.hardEdge ? s != 1 : !(s > 0)) continue;
      float tx = in.centre.x - static_cast<float>(sw / 2) + static_cast<float>(i);
      float ty = in.centre.y - static_cast<float>(sh / 2) + static_cast<float>(j);
      if (!(0 < tx && tx < static_cast<float>(mask.width()) && 0 < ty &&
            ty < static_cast<float>(mask.height())))
        continue;
      int x = static_cast<int>(std::ceil(tx)), y = static_cast<int>(std::ceil(ty));
      if (x >= mask.width() || y >= mask.height()) continue;
      Color c = in.source->GetPixel(x, y);
      Color m = mask.GetPixel(x, y);
      switch (in.mode) {
        case RevealMode::kDesign:
          if (m.a < 1 && c.a > 0) {
            Color w{c.r, c.g, c.b, m.a + s};
            mask.SetPixel(x, y, w);
            result.wrote = true;
            if (m.a + s >= 1) {
              ++result.newlyOpaque;
              mask.SetPixel(x, y, w);
            }
          }
          break;
        case RevealMode::kFreeColour:
          mask.SetPixel(x, y, {c.r, c.g, c.b, m.a + s});
          result.wrote = true;
          break;
        case RevealMode::kFreeTexture:
          if (c.a > 0) {
            mask.SetPixel(x, y, c);
            result.wrote = true;
          }
          break;
        case RevealMode::kErase:
          if (m.a > 0) {
            mask.SetPixel(x, y, {m.r, m.g, m.b, m.a - s});
            result.wrote = true;
          }
          break;
      }
    }
  }
  return result;
}

}  // namespace lip
