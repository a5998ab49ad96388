#include "platform/scene/png.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace lip {
namespace {

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

}  // namespace

std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, const std::string& name,
                                   PngDecodeOptions options) {
  auto fail = [&](const char* what, int rc) -> std::shared_ptr<Texture> {
    LogError("png '{}': {}{}{}", name, what, rc ? ": " : "", rc ? spng_strerror(rc) : "");
    return nullptr;
  };
  if (bytes.empty()) return fail("no data", 0);
  Context ctx(spng_ctx_new(options.zlibChecksum ? 0 : SPNG_CTX_IGNORE_ADLER32));
  if (!ctx) return fail("decoder unavailable", 0);
  spng_set_image_limits(ctx.get(), kPngMaxSide, kPngMaxSide);
  spng_set_chunk_limits(ctx.get(), kPngMaxChunkBytes, kPngMaxChunkCacheBytes);
  if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return fail("unreadable", rc);

  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return fail("unreadable header", rc);
  uint64_t area = uint64_t{ihdr.width} * ihdr.height;
  if (area > kPngMaxTexels) {
    LogError("png '{}': {} x {} is larger than the {} texels allowed", name, ihdr.width, ihdr.height,
             kPngMaxTexels);
    return nullptr;
  }
  size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return fail("unusable size", rc);
  const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
  const size_t rowBytes = static_cast<size_t>(w) * sizeof(Rgba8);
  if (size != rowBytes * static_cast<size_t>(h)) return fail("unexpected decoded size", 0);

  // Rows arrive top first; each goes straight to its place counted from the bottom, so there is no
  // second copy of the picture. Interlaced pictures revisit rows, which lands them in the same place.
  std::vector<Rgba8> texels(static_cast<size_t>(w) * h);
  int rc =
      spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
  if (rc) return fail("cannot decode", rc);
  do {
    spng_row_info row{};
    rc = spng_get_row_info(ctx.get(), &row);
    if (rc) break;
    if (row.row_num >= ihdr.height) return fail("row out of range", 0);
    Rgba8* dest = &texels[static_cast<size_t>(h - 1 - static_cast<int>(row.row_num)) * w];
    rc = spng_decode_row(ctx.get(), dest, rowBytes);
  } while (rc == 0);
  if (rc != SPNG_EOI) return fail("damaged picture data", rc);
  return Texture::FromTexels(w, h, std::move(texels), name);
}

std::shared_ptr<Texture> ReadPngFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return nullptr;
  return DecodePng(bytes, path.string());
}

std::vector<uint8_t> EncodePng(std::span<const Rgba8> texels, int width, int height, PngOptions options) {
  if (width < 1 || height < 1 || texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    LogError("png encode: {} texels do not make a {} x {} picture", texels.size(), width, height);
    return {};
  }
  auto fail = [](const char* what, int rc) -> std::vector<uint8_t> {
    LogError("png encode: {}: {}", what, spng_strerror(rc));
    return {};
  };
  Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) {
    LogError("png encode: encoder unavailable");
    return {};
  }
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  const int level = std::clamp(options.level, 0, 9);
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
  // Trying every row filter and keeping the best costs about four times the whole fast encode of a
  // screen capture and saves next to nothing there; the "up" filter alone gives nearly the same
  // size. Higher levels ask for size over time and keep the full search.
  if (level <= 3) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(width);
  ihdr.height = static_cast<uint32_t>(height);
  ihdr.bit_depth = 8;
  ihdr.color_type = options.opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return fail("header", rc);
  if (int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                                 SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE))
    return fail("start", rc);

  // Our rows run from the bottom and PNG rows from the top; feeding rows one by one in PNG order
  // saves flipping a copy of the whole picture.
  std::vector<uint8_t> rgb(options.opaque ? static_cast<size_t>(width) * 3 : 0);
  int rc = 0;
  for (int y = height - 1; y >= 0 && rc == 0; --y) {
    const Rgba8* src = texels.data() + static_cast<size_t>(y) * width;
    if (options.opaque) {
      for (int x = 0; x < width; ++x) {
        rgb[3 * x] = src[x].r;
        rgb[3 * x + 1] = src[x].g;
        rgb[3 * x + 2] = src[x].b;
      }
      rc = spng_encode_row(ctx.get(), rgb.data(), rgb.size());
    } else {
      rc = spng_encode_row(ctx.get(), src, static_cast<size_t>(width) * sizeof(Rgba8));
    }
  }
  if (rc != SPNG_EOI) return fail("rows", rc);

  size_t length = 0;
  int error = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
  if (!buffer) return fail("output", error);
  const auto* begin = static_cast<const uint8_t*>(buffer);
  std::vector<uint8_t> out(begin, begin + length);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> EncodePng(const Texture& texture, PngOptions options) {
  return EncodePng(texture.texels(), texture.width(), texture.height(), options);
}

bool WritePngFile(const std::filesystem::path& path, const Texture& texture, PngOptions options) {
  std::vector<uint8_t> bytes = EncodePng(texture, options);
  if (bytes.empty()) {
    LogError("png '{}': nothing written", path.string());
    return false;
  }
  return WriteFileBytes(path, bytes);
}

}  // namespace lip
