#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

#include "platform/core/log.h"

namespace lip {

std::shared_ptr<Texture> Texture::Create(int w, int h, std::string name) {
  if (w < 1 || h < 1) {
    LogWarning("texture '{}': size {} x {} is not usable, made at least 1 x 1", name, w, h);
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  std::vector<Rgba8> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
  return std::shared_ptr<Texture>(new Texture(w, h, std::move(texels), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromTexels(int w, int h, std::vector<Rgba8> texels, std::string name) {
  if (w < 1 || h < 1 || texels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
    LogError("texture '{}': {} texels do not make a {} x {} texture", name, texels.size(), w, h);
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(w, h, std::move(texels), std::move(name)));
}

namespace {
// Atomic, so textures constructed on different threads at the same time still get different
// serials.
std::atomic<uint64_t> nextSerial{1};
}  // namespace

Texture::Texture(int w, int h, std::vector<Rgba8> texels, std::string name)
    : width_(w), height_(h), name_(std::move(name)), texels_(std::move(texels)), serial_(nextSerial++) {
  // The changed bounds have no initialisers of their own and get their first values here. A new
  // texture counts as unchanged even when it came with texels.
  ResetChanged();
}

Color Texture::Sample(float u, float v) const {
  // A texel index past the edges: the edge texel, or the texture again from the other side.
  auto wrap = [this](int i, int n) {
    if (wrapMode_ == WrapMode::Repeat) return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
  };
  auto at = [&](int x, int y) {
    return ToColor(texels_[static_cast<size_t>(wrap(y, height_)) * width_ + wrap(x, width_)]);
  };
  const float x = u * static_cast<float>(width_), y = v * static_cast<float>(height_);
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e8f || std::abs(y) > 1e8f) return at(0, 0);
  if (filterMode_ == FilterMode::Point)
    return at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  // Texel centres lie at half steps: blend the four centres round the point.
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto mix = [](const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  return mix(mix(at(x0, y0), at(x0 + 1, y0), tx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out(texels_.size());
  std::transform(texels_.begin(), texels_.end(), out.begin(), ToColor);
  return out;
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != texels_.size()) {
    LogError("texture '{}': SetPixels with {} colours for {} texels, ignored", name_, colors.size(),
             texels_.size());
    return;
  }
  std::transform(colors.begin(), colors.end(), texels_.begin(), ToRgba8);
  // The whole texture is marked, however few texels really differ.
  Grow(0, 0, width_, height_);
}

void Texture::SetPixels32(const std::vector<Rgba8>& texels) {
  if (texels.size() != texels_.size()) {
    LogError("texture '{}': SetPixels32 with {} texels for {} texels, ignored", name_, texels.size(),
             texels_.size());
    return;
  }
  std::copy(texels.begin(), texels.end(), texels_.begin());
  Grow(0, 0, width_, height_);
}

// Clips to the texture before growing the changed area. On a 4 x 4 texture, {-2, 0, 5, 3} becomes
// x 0 to 3 and y 0 to 3; an area wholly outside changes nothing.
void Texture::MarkChanged(IntRect area) {
  if (area.Empty()) return;
  // Widen before adding so a huge rectangle from a caller cannot overflow.
  int64_t x0 = std::max<int64_t>(area.x, 0), y0 = std::max<int64_t>(area.y, 0);
  int64_t x1 = std::min<int64_t>(int64_t{area.x} + area.w, width_);
  int64_t y1 = std::min<int64_t>(int64_t{area.y} + area.h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  Grow(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
}

IntRect Texture::changed() const {
  // Must come before the subtraction: in the reset state maxX_ - minX_ would be INT_MIN - INT_MAX,
  // which overflows.
  if (minX_ >= maxX_ || minY_ >= maxY_) return {};
  return {minX_, minY_, maxX_ - minX_, maxY_ - minY_};
}

void Texture::Apply() {
  IntRect area = changed();
  if (area.Empty()) return;
  // Joined with what still waits, so several Applies before the front end asks lose nothing. The
  // totals below count only the area just applied, not the union.
  pending_ = Union(pending_, area);
  ResetChanged();
  ++version_;
  ++uploadCount_;
  texelsUploaded_ += static_cast<uint64_t>(area.w) * static_cast<uint64_t>(area.h);
}

IntRect Texture::TakePendingUpload() {
  IntRect out = pending_;
  pending_ = {};
  return out;
}

void Texture::ResetChanged() {
  // Inverted extremes, so the first Grow takes over its rectangle whole.
  minX_ = minY_ = INT_MAX;
  maxX_ = maxY_ = INT_MIN;
}

}  // namespace lip

namespace lip {
namespace {

// Which source texels each destination texel of a row (or column) covers, and how much of each:
// destination texel d spans source [d * from / to, (d + 1) * from / to), its weights sum to 1.
// Every destination texel has `count` taps (unused ones weigh 0), so the loops over them have no
// branches.
struct Taps {
  int count = 0;
  std::vector<int> index;     // count per destination texel: source texels
  std::vector<float> weight;  // count per destination texel
};
// Needs 1 <= to <= from, which ReducedCopy ensures by clamping; b - a is then at least one source
// texel and never zero.
Taps TapsFor(int from, int to) {
  Taps t;
  // The rounded-up ratio plus one, since a span that starts inside a texel can touch one more.
  // From 5 to 2 gives 4 slots: texel 0 covers [0, 2.5) with weights 0.4, 0.4, 0.2 and one slot
  // left at 0.
  t.count = (from + to - 1) / to + 1;
  t.index.assign(static_cast<size_t>(to) * t.count, 0);
  t.weight.assign(static_cast<size_t>(to) * t.count, 0.0f);
  for (int d = 0; d < to; ++d) {
    // Edges in 1/65536 of a source texel (exact in 64 bits).
    const uint64_t a =
        (static_cast<uint64_t>(d) * static_cast<uint64_t>(from) << 16) / static_cast<uint64_t>(to);
    const uint64_t b =
        (static_cast<uint64_t>(d + 1) * static_cast<uint64_t>(from) << 16) / static_cast<uint64_t>(to);
    size_t k = static_cast<size_t>(d) * t.count;
    // For the last destination texel b is exactly from << 16, so x ends at from - 1 and no index
    // leaves the source.
    for (uint64_t x = a >> 16; (x << 16) < b; ++x, ++k) {
      const uint64_t lo = std::max(a, x << 16), hi = std::min(b, (x + 1) << 16);
      t.index[k] = static_cast<int>(x);
      t.weight[k] = static_cast<float>(hi - lo) / static_cast<float>(b - a);
    }
  }
  return t;
}

}  // namespace

std::shared_ptr<Texture> ReducedCopy(const Texture& source, int w, int h) {
  const int sw = source.width(), sh = source.height();
  w = std::clamp(w, 1, sw);
  h = std::clamp(h, 1, sh);
  const Taps columns = TapsFor(sw, w), rows = TapsFor(sh, h);
  const auto texels = source.texels();
  // Across first: every source row, alpha-weighted colour and alpha, reduced to w texels.
  // Scratch kept per thread: pictures are reduced on the loader's workers, one after another.
  thread_local std::vector<float> row, across, sum;
  // resize keeps old values from an earlier picture. That does no harm: row and across are written
  // in full before they are read, and sum is zeroed for each destination row.
  row.resize(static_cast<size_t>(sw) * 4);
  across.resize(static_cast<size_t>(sh) * w * 4);
  sum.resize(static_cast<size_t>(w) * 4);
  for (int y = 0; y < sh; ++y) {
    const Rgba8* src = &texels[static_cast<size_t>(y) * sw];
    for (int x = 0; x < sw; ++x) {
      const float a = src[x].a;
      float* p = &row[static_cast<size_t>(x) * 4];
      p[0] = a * src[x].r, p[1] = a * src[x].g, p[2] = a * src[x].b, p[3] = a;
    }
    float* dst = &across[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < columns.count; ++j) {
        const size_t k = static_cast<size_t>(x) * columns.count + j;
        const float* p = &row[static_cast<size_t>(columns.index[k]) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += columns.weight[k] * p[c];
      }
      for (int c = 0; c < 4; ++c) dst[x * 4 + c] = acc[c];
    }
  }
  // Then down, and back to straight colour.
  std::vector<Rgba8> out(static_cast<size_t>(w) * h);
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f)); };
  for (int y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int j = 0; j < rows.count; ++j) {
      const size_t k = static_cast<size_t>(y) * rows.count + j;
      const float wy = rows.weight[k];
      const float* src = &across[static_cast<size_t>(rows.index[k]) * w * 4];
      for (size_t i = 0; i < sum.size(); ++i) sum[i] += wy * src[i];
    }
    Rgba8* dst = &out[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      const float* s4 = &sum[static_cast<size_t>(x) * 4];
      dst[x].a = byte(s4[3]);
      // Dividing by the summed alpha undoes the weighting. Opaque red averaged equally with a
      // clear texel has alpha 127.5 and red 32512.5, so red comes back as 255 instead of half.
      // With no alpha there is nothing to divide by, and the colour stays as it was created.
      if (s4[3] > 0) {
        const float inv = 1.0f / s4[3];
        dst[x].r = byte(s4[0] * inv), dst[x].g = byte(s4[1] * inv), dst[x].b = byte(s4[2] * inv);
      }
    }
  }
  return Texture::FromTexels(w, h, std::move(out), source.name());
}

}  // namespace lip
