// Pixels in RAM that painters read and write, and the record of which part of them the front end
// still has to upload. Nothing written here is visible to drawing until Apply(); the front end
// then takes the pending rectangle and uploads only that. A front end that meets a texture for the
// first time (or sees its size change) uploads all of it, so a new texture starts with nothing
// pending.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lip {

// How a picture is read between its texels, and past its edges, when it is drawn or sampled.
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // w and h below 1 are a content error: they are logged and made 1, so callers never hold a
  // texture without texels.
  static std::shared_ptr<Texture> Create(int w, int h, std::string name = "");
  // Takes pixels already laid out bottom row first; a size that does not match w * h is logged and
  // gives nullptr.
  static std::shared_ptr<Texture> FromTexels(int w, int h, std::vector<Rgba8> texels, std::string name = "");

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  IntRect bounds() const { return {0, 0, width_, height_}; }

  // Reads outside the texture clamp to the nearest edge texel.
  Color GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
  Rgba8 GetPixel32(int x, int y) const {
    return texels_[static_cast<size_t>(ClampY(y)) * width_ + ClampX(x)];
  }
  // Writes outside the texture are dropped: painters compute targets that may land one past the
  // last column or row, and that must never reach memory beyond the pixels.
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, ToRgba8(c)); }
  void SetPixel32(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    texels_[static_cast<size_t>(y) * width_ + x] = c;
    Grow(x, y, x + 1, y + 1);
  }

  // How the texture is read between texels (nearest or a blend of the four round a point) and past
  // its edges (the edge texel, or the texture again). New textures are bilinear and clamped.
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode) { filterMode_ = mode; }
  WrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }
  // The colour at texture coordinate (u, v), 0..1 across the texture from its bottom-left corner,
  // read with the texture's filter and wrap settings.
  Color Sample(float u, float v) const;

  // Whole-texture block access, bottom row first. A block of the wrong size is logged and ignored.
  std::vector<Color> GetPixels() const;
  void SetPixels(const std::vector<Color>& colors);
  std::vector<Rgba8> GetPixels32() const { return texels_; }
  void SetPixels32(const std::vector<Rgba8>& texels);

  // Direct access for hot loops. Writes through the span are not seen: call MarkChanged with the
  // area written (it is clipped to the texture).
  std::span<Rgba8> texels() { return texels_; }
  std::span<const Rgba8> texels() const { return texels_; }
  void MarkChanged(IntRect area);

  // Written since the last Apply, not yet handed to the front end.
  IntRect changed() const;
  // The upload: what changed becomes pending for the front end and the version moves on. An
  // Apply with nothing changed does nothing.
  void Apply();
  // For the front end: the rectangle to upload since it last asked (empty when none), cleared.
  IntRect TakePendingUpload();
  IntRect pendingUpload() const { return pending_; }
  // Grows with every Apply that uploaded something; a front end caches by it.
  uint64_t version() const { return version_; }
  // Unique over the process, never reused (an address may be): with version() it names what the
  // texture shows.
  uint64_t serial() const { return serial_; }

  // Totals over the texture's life, for benchmarks and tests of upload cost.
  uint64_t uploadCount() const { return uploadCount_; }
  uint64_t texelsUploaded() const { return texelsUploaded_; }

 private:
  Texture(int w, int h, std::vector<Rgba8> texels, std::string name);

  int ClampX(int x) const { return x < 0 ? 0 : (x >= width_ ? width_ - 1 : x); }
  int ClampY(int y) const { return y < 0 ? 0 : (y >= height_ ? height_ - 1 : y); }
  // Changed area as half-open bounds; x0 > x1 means nothing changed.
  void Grow(int x0, int y0, int x1, int y1) {
    if (x0 < minX_) minX_ = x0;
    if (y0 < minY_) minY_ = y0;
    if (x1 > maxX_) maxX_ = x1;
    if (y1 > maxY_) maxY_ = y1;
  }
  void ResetChanged();

  int width_;
  int height_;
  std::string name_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  WrapMode wrapMode_ = WrapMode::Clamp;
  std::vector<Rgba8> texels_;
  int minX_, minY_, maxX_, maxY_;
  IntRect pending_;
  uint64_t serial_;
  uint64_t version_ = 0;
  uint64_t uploadCount_ = 0;
  uint64_t texelsUploaded_ = 0;
};

// A copy of `source` made smaller, to w x h texels (each at most the source's side; larger sides
// are kept): every texel is the average of the source area it covers, weighted by how much of
// each source texel falls in it, with colours weighted by their alpha so see-through texels do not
// darken the edges they border. For a picture always shown far smaller than its size: the copy
// costs a fraction of the memory, and a plain stretch of the full picture would skip most texels.
std::shared_ptr<Texture> ReducedCopy(const Texture& source, int w, int h);

}  // namespace lip
