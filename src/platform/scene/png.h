// PNG pictures in and out of textures. Decoding accepts every PNG colour type and bit depth and
// gives RGBA8 bottom row first; anything that is not a sound, reasonably sized PNG gives nullptr
// and one log line, never a crash, because capture files and content are read from disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

// Larger pictures are refused before any texel memory is taken. A side of 8192 covers every phone
// screen capture; the area cap keeps a forged header from asking for gigabytes.
constexpr uint32_t kPngMaxSide = 8192;
constexpr uint64_t kPngMaxTexels = uint64_t{4096} * 4096;
// Ancillary chunks (text, profiles) above this are refused; the game writes none.
constexpr size_t kPngMaxChunkBytes = size_t{4} << 20;
constexpr size_t kPngMaxChunkCacheBytes = size_t{16} << 20;

struct PngOptions {
  // zlib level 0..9. Low levels are several times faster to write and only a little larger, which
  // is what a capture on the main thread wants.
  int level = 2;
  // RGB without an alpha channel (alpha is dropped), as for pictures handed to other apps.
  bool opaque = false;
};

struct PngDecodeOptions {
  // The checksums (zlib's over the picture data, each chunk's). The game's own content skips them,
  // and its plain pictures (8-bit RGB or RGBA, not interlaced) go through a decoder of their own
  // that inflates the data whole, about twice as fast; damage still shows as data that does not
  // make the picture. Files from elsewhere (captures, photos) keep every check.
  bool zlibChecksum = true;
};

// `name` only labels the log line and the texture.
std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, const std::string& name = "png",
                                   PngDecodeOptions options = {});
std::shared_ptr<Texture> ReadPngFile(const std::filesystem::path& path);

// Empty on failure (logged). `texels` is bottom row first, width * height entries.
std::vector<uint8_t> EncodePng(std::span<const Rgba8> texels, int width, int height, PngOptions options = {});
std::vector<uint8_t> EncodePng(const Texture& texture, PngOptions options = {});
// Replaces the file as a whole (see WriteFileBytes), so a reader never sees half a picture.
bool WritePngFile(const std::filesystem::path& path, const Texture& texture, PngOptions options = {});

}  // namespace lip
