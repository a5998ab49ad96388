#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <climits>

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
std::atomic<uint64_t> nextSerial{1};
}  // namespace

Texture::Texture(int w, int h, std::vector<Rgba8> texels, std::string name)
    : width_(w), height_(h), name_(std::move(name)), texels_(std::move(texels)), serial_(nextSerial++) {
  ResetChanged();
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
  if (minX_ >= maxX_ || minY_ >= maxY_) return {};
  return {minX_, minY_, maxX_ - minX_, maxY_ - minY_};
}

void Texture::Apply() {
  IntRect area = changed();
  if (area.Empty()) return;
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
  minX_ = minY_ = INT_MAX;
  maxX_ = maxY_ = INT_MIN;
}

}  // namespace lip
