// Builds PNG files byte by byte, independently of the encoder under test, so decoding can be
// checked against pictures whose every byte we chose (row order, colour types, damaged chunks).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lip::testing {

inline uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

inline void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(png, static_cast<uint32_t>(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBe32(png, Crc32(png.data() + start, png.size() - start));
}

// zlib stream of stored (uncompressed) deflate blocks.
inline std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(raw.size() - pos, 65535);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, (b << 16) | a);
  return z;
}

struct PngSpec {
  uint32_t width = 1, height = 1;
  uint8_t bitDepth = 8, colorType = 6, interlace = 0;
  // Scanlines top row first, each starting with its filter byte.
  std::vector<uint8_t> scanlines;
  std::vector<uint8_t> plte, trns;  // chunks left out when empty
  size_t dataChunkBytes = 0;        // the picture data split into chunks of this many bytes (0: one)
};

inline std::vector<uint8_t> BuildPng(const PngSpec& s) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, s.width);
  PutBe32(ihdr, s.height);
  ihdr.insert(ihdr.end(), {s.bitDepth, s.colorType, 0, 0, s.interlace});
  AppendChunk(png, "IHDR", ihdr);
  if (!s.plte.empty()) AppendChunk(png, "PLTE", s.plte);
  if (!s.trns.empty()) AppendChunk(png, "tRNS", s.trns);
  const std::vector<uint8_t> data = ZlibStored(s.scanlines);
  const size_t step = s.dataChunkBytes ? s.dataChunkBytes : data.size();
  for (size_t at = 0; at < data.size(); at += step)
    AppendChunk(png, "IDAT",
                {data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + step))});
  AppendChunk(png, "IEND", {});
  return png;
}

// Offsets of each chunk (its length field) in a PNG, for mutating a chunk and fixing its CRC.
inline std::vector<size_t> ChunkOffsets(const std::vector<uint8_t>& png) {
  std::vector<size_t> out;
  size_t pos = 8;
  while (pos + 12 <= png.size()) {
    uint32_t len = (uint32_t{png[pos]} << 24) | (uint32_t{png[pos + 1]} << 16) |
                   (uint32_t{png[pos + 2]} << 8) | png[pos + 3];
    if (pos + 12 + len > png.size()) break;
    out.push_back(pos);
    pos += 12 + len;
  }
  return out;
}

inline void FixCrc(std::vector<uint8_t>& png, size_t chunk) {
  uint32_t len = (uint32_t{png[chunk]} << 24) | (uint32_t{png[chunk + 1]} << 16) |
                 (uint32_t{png[chunk + 2]} << 8) | png[chunk + 3];
  uint32_t crc = Crc32(png.data() + chunk + 4, len + 4);
  for (int i = 0; i < 4; ++i) png[chunk + 8 + len + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

}  // namespace lip::testing
