#include "platform/scene/png.h"

#include <libdeflate.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace lip {
namespace {

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// One row's filter undone: dst from the filtered src (PNG filters 0 to 4), `prev` the row above as
// decoded (zeros for the first), bpp bytes a texel. Kept out of line, where the compiler knows the
// three rows apart and widens the loops.
__attribute__((noinline)) bool Unfilter(uint8_t filter, const uint8_t* __restrict src,
                                        uint8_t* __restrict dst, const uint8_t* __restrict prev, size_t n,
                                        size_t bpp) {
  switch (filter) {
    case 0: std::memcpy(dst, src, n); return true;
    case 1:
      std::memcpy(dst, src, bpp);
      for (size_t i = bpp; i < n; ++i) dst[i] = static_cast<uint8_t>(src[i] + dst[i - bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < n; ++i) dst[i] = static_cast<uint8_t>(src[i] + prev[i]);
      return true;
    case 3:
      for (size_t i = 0; i < bpp; ++i) dst[i] = static_cast<uint8_t>(src[i] + (prev[i] >> 1));
      for (size_t i = bpp; i < n; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + ((dst[i - bpp] + prev[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? dst[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        dst[i] = static_cast<uint8_t>(src[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
      }
      return true;
    default: return false;
  }
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The plain kind of PNG the game's content is written as (8 bits a channel, RGB or RGBA, not
// interlaced), read in two steps: the picture data inflated whole by libdeflate, several times
// faster than zlib's stream, then each row unfiltered into place. No checksum is computed (as
// with libspng's skipped one, the content is the game's own), so damage shows only as data that
// does not inflate to exactly the picture. nullopt: not such a file, for libspng to decode;
// nullptr: such a file, damaged (logged).
std::optional<std::shared_ptr<Texture>> DecodePlainPng(std::span<const uint8_t> bytes,
                                                       const std::string& name) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
  const uint8_t* ihdr = bytes.data() + 8;
  if (BigEndian32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t w = BigEndian32(ihdr + 8), h = BigEndian32(ihdr + 12);
  const uint8_t depth = ihdr[16], colour = ihdr[17];
  if (depth != 8 || (colour != 2 && colour != 6) || ihdr[18] != 0 || ihdr[19] != 0 || ihdr[20] != 0)
    return std::nullopt;
  if (w == 0 || h == 0 || w > kPngMaxSide || h > kPngMaxSide || uint64_t{w} * h > kPngMaxTexels)
    return std::nullopt;  // libspng says why
  auto damaged = [&](const char* what) -> std::shared_ptr<Texture> {
    LogError("png '{}': {}", name, what);
    return nullptr;
  };
  // The picture data: one chunk as it lies, several joined.
  std::span<const uint8_t> data;
  std::vector<uint8_t> joined;
  size_t chunks = 0;
  for (size_t at = 8 + 25;;) {
    if (at + 12 > bytes.size()) return damaged("picture data ends early");
    const uint32_t length = BigEndian32(bytes.data() + at);
    if (length > bytes.size() - at - 12) return damaged("a chunk runs past the end");
    const uint8_t* type = bytes.data() + at + 4;
    const std::span<const uint8_t> payload(bytes.data() + at + 8, length);
    at += 12 + size_t{length};
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) != 0) {
      if (chunks > 0) break;  // the data chunks are one run
      continue;
    }
    if (++chunks == 1) {
      data = payload;
    } else {
      if (chunks == 2) joined.assign(data.begin(), data.end());
      joined.insert(joined.end(), payload.begin(), payload.end());
      data = joined;
    }
  }
  // The zlib header: deflate, no preset dictionary, its check sum of 31.
  if (data.size() < 2 || (data[0] & 0x0f) != 8 || (data[1] & 0x20) || ((data[0] << 8) | data[1]) % 31 != 0)
    return damaged("unreadable picture data");
  const size_t bpp = colour == 6 ? 4 : 3, rowBytes = size_t{w} * bpp, rawBytes = (rowBytes + 1) * h;
  // RGBA rows are inflated into the picture's own memory (a few texels more, for the rows' filter
  // bytes: a picture's worth of fresh memory is slow to come by), unfiltered into place top row
  // first, then turned bottom up; RGB rows are inflated beside it and widened.
  std::vector<Rgba8> texels(colour == 6 ? (rawBytes + 3) / 4 : size_t{w} * h);
  std::vector<uint8_t> rgb(colour == 2 ? rawBytes : 0);
  uint8_t* raw = colour == 6 ? reinterpret_cast<uint8_t*>(texels.data()) : rgb.data();
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(
      libdeflate_alloc_decompressor());
  if (!inflater) return damaged("decoder unavailable");
  size_t used = 0, made = 0;
  const libdeflate_result rc = libdeflate_deflate_decompress_ex(inflater.get(), data.data() + 2,
                                                                data.size() - 2, raw, rawBytes, &used, &made);
  if (rc == LIBDEFLATE_SHORT_OUTPUT || (rc == LIBDEFLATE_SUCCESS && made < rawBytes))
    return damaged("picture data ends early");
  if (rc != LIBDEFLATE_SUCCESS) return damaged("damaged picture data");
  // Each row is unfiltered into a line of its own, then put in its place: for RGBA at
  // row * rowBytes, over filtered bytes of its own row or the one before, all read by then.
  std::vector<uint8_t> zeros(rowBytes, 0), lines(2 * rowBytes);
  const uint8_t* prev = zeros.data();
  for (uint32_t row = 0; row < h; ++row) {
    const uint8_t* src = raw + size_t{row} * (rowBytes + 1);
    uint8_t* line = lines.data() + (row % 2) * rowBytes;
    if (!Unfilter(src[0], src + 1, line, prev, rowBytes, bpp)) return damaged("damaged picture data");
    if (colour == 6) {
      uint8_t* dst = raw + size_t{row} * rowBytes;
      std::memmove(dst, line, rowBytes);
      prev = dst;
    } else {
      Rgba8* out = &texels[size_t{h - 1 - row} * w];
      for (uint32_t x = 0; x < w; ++x) out[x] = {line[x * 3], line[x * 3 + 1], line[x * 3 + 2], 255};
      prev = line;
    }
  }
  if (colour == 6) {
    texels.resize(size_t{w} * h);
    // Bottom row first, as the engine keeps them.
    for (uint32_t row = 0; row < h / 2; ++row) {
      uint8_t* top = raw + size_t{row} * rowBytes;
      uint8_t* bottom = raw + size_t{h - 1 - row} * rowBytes;
      std::memcpy(lines.data(), top, rowBytes);
      std::memcpy(top, bottom, rowBytes);
      std::memcpy(bottom, lines.data(), rowBytes);
    }
  }
  return Texture::FromTexels(static_cast<int>(w), static_cast<int>(h), std::move(texels), name);
}

}  // namespace

std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, const std::string& name,
                                   PngDecodeOptions options) {
  auto fail = [&](const char* what, int rc) -> std::shared_ptr<Texture> {
    LogError("png '{}': {}{}{}", name, what, rc ? ": " : "", rc ? spng_strerror(rc) : "");
    return nullptr;
  };
  if (bytes.empty()) return fail("no data", 0);
  if (!options.zlibChecksum)
    if (auto plain = DecodePlainPng(bytes, name)) return *plain;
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
