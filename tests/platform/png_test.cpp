/*
 * These tests check PNG decoding and encoding against pictures assembled byte by byte and against
 * a computed gradient. Files store the top row first while textures count y from the bottom, so
 * many expectations read rows in reverse. Failures must give null, false or an empty buffer
 * together with one log line, which a LogCapture opened just before the call counts. Where the
 * zlib checksum can be turned off, the tests run both ways, since that choice leads to a separate
 * decoding path that must agree on valid pictures and be as strict about broken structure.
 */
#include "platform/scene/png.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/png_bytes.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

using testing::BuildPng;
using testing::PngSpec;

// Each channel follows its own formula, so swapped channels, mirrored rows or shifted columns
// change the texels. Alpha is 255 - y: only row 0 is fully opaque, which makes lost alpha visible
// in the rows above. Red wraps past 255 from x = 37 on.
std::shared_ptr<Texture> Gradient(int w, int h) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                     static_cast<uint8_t>((x * y) & 0xFF), static_cast<uint8_t>(255 - y)});
  return t;
}

// A 2 x 2 RGBA picture written top row first: red, green over blue, white-half-transparent.
std::vector<uint8_t> TwoByTwo() {
  PngSpec s;
  s.width = s.height = 2;
  // Each row is one filter byte, 0 for no filter, followed by two texels of four bytes.
  s.scanlines = {0, 255, 0, 0,   255, 0,   255, 0,   255,  //
                 0, 0,   0, 255, 255, 255, 255, 255, 128};
  // The file is 86 bytes long: 8 of signature, 25 of IHDR, 41 of IDAT and 12 of IEND. Tests below
  // cut and patch it at offsets that rely on this layout.
  return BuildPng(s);
}

TEST(Png, DecodedRowsRunFromTheBottom) {
  auto t = DecodePng(TwoByTwo());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->GetPixel32(0, 1), (Rgba8{255, 0, 0, 255})) << "the file's first row is the top row";
  EXPECT_EQ(t->GetPixel32(1, 1), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(t->GetPixel32(0, 0), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(t->GetPixel32(1, 0), (Rgba8{255, 255, 255, 128}));
}

TEST(Png, EveryColourTypeDecodesToRgba8) {
  struct Case {
    const char* what;
    PngSpec spec;
    Rgba8 topLeft, topRight;
  };
  auto spec = [](uint8_t depth, uint8_t type, std::vector<uint8_t> line, std::vector<uint8_t> plte = {},
                 std::vector<uint8_t> trns = {}) {
    PngSpec s;
    // The height stays at its default of 1, so the picture is a single row and the two texels are
    // x = 0 and x = 1 at y = 0.
    s.width = 2;
    s.bitDepth = depth;
    s.colorType = type;
    s.scanlines = std::move(line);
    s.plte = std::move(plte);
    s.trns = std::move(trns);
    return s;
  };
  // Texels narrower than a byte are packed from the high bits down: 0x10 at depth 4 is index 1,
  // then index 0. Sixteen-bit samples keep their high byte, so 0x1234 becomes 0x12. A colour key
  // gives alpha 0 to the texel that matches it exactly. For palettes, trns may be shorter than the
  // palette, and entries past its end stay opaque.
  const Case cases[] = {
      {"grey 8", spec(8, 0, {0, 0x40, 0xFF}), {0x40, 0x40, 0x40, 255}, {255, 255, 255, 255}},
      {"grey 1", spec(1, 0, {0, 0b1000'0000}), {255, 255, 255, 255}, {0, 0, 0, 255}},
      {"grey 16", spec(16, 0, {0, 0x12, 0x34, 0xFF, 0xFF}), {0x12, 0x12, 0x12, 255}, {255, 255, 255, 255}},
      {"grey alpha", spec(8, 4, {0, 10, 20, 30, 40}), {10, 10, 10, 20}, {30, 30, 30, 40}},
      {"rgb", spec(8, 2, {0, 1, 2, 3, 4, 5, 6}), {1, 2, 3, 255}, {4, 5, 6, 255}},
      {"rgb colour key",
       spec(8, 2, {0, 1, 2, 3, 4, 5, 6}, {}, {0, 4, 0, 5, 0, 6}),
       {1, 2, 3, 255},
       {4, 5, 6, 0}},
      {"rgba 16",
       spec(16, 6, {0, 1, 0, 2, 0, 3, 0, 4, 0, 0xAB, 0, 0xCD, 0, 0xEF, 0, 0xFF, 0}),
       {1, 2, 3, 4},
       {0xAB, 0xCD, 0xEF, 0xFF}},
      {"palette", spec(8, 3, {0, 1, 0}, {9, 8, 7, 6, 5, 4}, {100}), {6, 5, 4, 255}, {9, 8, 7, 100}},
      {"palette 4", spec(4, 3, {0, 0x10}, {9, 8, 7, 6, 5, 4}), {6, 5, 4, 255}, {9, 8, 7, 255}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto t = DecodePng(BuildPng(c.spec), c.what);
    ASSERT_NE(t, nullptr) << c.what << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(t->GetPixel32(0, 0), c.topLeft) << c.what;
    EXPECT_EQ(t->GetPixel32(1, 0), c.topRight) << c.what;
  }
}

// The game's own pictures (8-bit RGB or RGBA, not interlaced) are read without their checksums by
// a decoder of their own: the same texels as the full decoder for every filter, split data and
// real compression alike.
TEST(Png, ContentPicturesDecodeAsTheFullDecoderDecodesThem) {
  std::mt19937 random(7);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
  for (uint8_t colour : {uint8_t{2}, uint8_t{6}})
    for (auto [w, h] : {std::pair{1u, 1u}, {5u, 3u}, {37u, 9u}})
      for (size_t split : {size_t{0}, size_t{7}}) {
        // Splitting by 7 puts the two zlib header bytes and the five bytes of the stored block
        // header alone in the first IDAT chunk. Later cuts fall inside scanlines, so a decoder
        // that treats each chunk as a separate stream fails here.
        PngSpec s;
        s.width = w, s.height = h, s.colorType = colour, s.dataChunkBytes = split;
        const size_t row = w * (colour == 6 ? 4 : 3);
        for (uint32_t y = 0; y < h; ++y) {
          // Only the pictures 9 rows high reach filters 3 and 4; those of 3 rows stop at filter 2.
          s.scanlines.push_back(static_cast<uint8_t>(y % 5));  // every filter in turn
          for (size_t i = 0; i < row; ++i) s.scanlines.push_back(static_cast<uint8_t>(random()));
        }
        pictures.emplace_back(fmt::format("colour {} {}x{} split {}", colour, w, h, split), BuildPng(s));
      }
  pictures.emplace_back("compressed, filters chosen per row", EncodePng(*Gradient(61, 23), {.level = 6}));
  pictures.emplace_back("compressed rgb", EncodePng(*Gradient(33, 17), {.level = 9, .opaque = true}));
  for (const auto& [what, bytes] : pictures) {
    // The random bytes are filtered data, so the texels they stand for are not known beforehand.
    // The two decoders are therefore compared with each other.
    auto full = DecodePng(bytes, what), own = DecodePng(bytes, what, {.zlibChecksum = false});
    ASSERT_TRUE(full && own) << what;
    EXPECT_EQ(own->width(), full->width()) << what;
    // Equal widths and equally long texel lists also mean equal heights.
    EXPECT_EQ(own->GetPixels32(), full->GetPixels32()) << what;
  }
}

TEST(Png, InterlacedPicturesLandInTheSameRows) {
  // Adam7 over a 1 x 3 picture: pass 1 holds row 0, pass 6 row 2, pass 7 row 1 (each scanline
  // starts with its filter byte).
  PngSpec s;
  s.width = 1;
  s.height = 3;
  s.colorType = 0;
  s.interlace = 1;
  // In file order the values belong to rows 0, 2 and 1. Passes that hold no texel of so narrow a
  // picture add nothing, not even a filter byte.
  s.scanlines = {0, 10, 0, 30, 0, 20};
  auto t = DecodePng(BuildPng(s));
  ASSERT_NE(t, nullptr);
  // File row r lands at y = height - 1 - r, so row 0 is at y = 2.
  EXPECT_EQ(t->GetPixel32(0, 2).r, 10);
  EXPECT_EQ(t->GetPixel32(0, 1).r, 20);
  EXPECT_EQ(t->GetPixel32(0, 0).r, 30);
}

TEST(Png, EncodeThenDecodeGivesTheSameTexels) {
  auto t = Gradient(37, 23);
  // The level may change the size of the file but never the texels. The last two values lie
  // outside zlib's range of 0 to 9 and must still give a readable picture.
  for (int level : {0, 1, 2, 6, 9, -4, 42}) {
    std::vector<uint8_t> bytes = EncodePng(*t, {.level = level});
    ASSERT_FALSE(bytes.empty()) << level;
    auto back = DecodePng(bytes);
    ASSERT_NE(back, nullptr) << level;
    EXPECT_EQ(back->GetPixels32(), t->GetPixels32()) << level;
  }
  // The file is read by other programs too: its first row must be our top row.
  std::vector<uint8_t> tiny = EncodePng(*DecodePng(TwoByTwo()), {.level = 0});
  // A round trip of the gradient would also pass if encoder and decoder shared the same wrong row
  // order. This picture began as hand-built bytes with red in the top row, which fixes the
  // direction.
  auto again = DecodePng(tiny);
  EXPECT_EQ(again->GetPixel32(0, 1), (Rgba8{255, 0, 0, 255}));
}

TEST(Png, OpaqueEncodingDropsAlphaAndKeepsColour) {
  auto t = Gradient(5, 4);
  auto back = DecodePng(EncodePng(*t, {.opaque = true}));
  ASSERT_NE(back, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      Rgba8 a = t->GetPixel32(x, y), b = back->GetPixel32(x, y);
      // Colours must come back unchanged, not multiplied by the alpha that was dropped.
      EXPECT_EQ((Rgba8{a.r, a.g, a.b, 255}), b);
    }
}

TEST(Png, EncodeRefusesBuffersThatDoNotMatchTheSize) {
  std::vector<Rgba8> texels(6);
  // With -2 and -3 the product is 6, the same as the number of texels, so comparing the product
  // alone would let it through; the sign of each side matters as well.
  for (auto [w, h] : {std::pair{2, 2}, {0, 6}, {-2, -3}, {6, 0}}) {
    LogCapture log;
    EXPECT_TRUE(EncodePng(texels, w, h).empty()) << w << "x" << h;
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

// Returns the 2 x 2 picture with another size in its header. Width is at offset 16 and height at
// 20, after the signature, the chunk length and the chunk type. The picture data is left as it
// was.
std::vector<uint8_t> WithSize(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = TwoByTwo();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
  }
  // Without a matching CRC the header could be refused for its checksum, and the size checks would
  // not be reached.
  testing::FixCrc(png, 8);
  return png;
}

TEST(Png, BadInputGivesNullAndOneLogLine) {
  std::vector<uint8_t> good = TwoByTwo();
  std::vector<uint8_t> badCrc = good;
  // Offset 66 of 86 is the first byte of the Adler-32 sum that ends the zlib stream, so both that
  // sum and the chunk's CRC stop matching.
  badCrc[good.size() - 20] ^= 0x01;  // inside IDAT
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The cut at 33 keeps just the signature and the whole IHDR chunk. The 4096 x 4096 case claims
  // 67108864 bytes of texels, but its stream unpacks to 18 bytes.
  const Case cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"signature only", {good.begin(), good.begin() + 8}},
      {"cut after the header", {good.begin(), good.begin() + 33}},
      {"cut inside the data", {good.begin(), good.end() - 20}},
      {"damaged checksum", badCrc},
      {"zero width", WithSize(0, 2)},
      {"wider than allowed", WithSize(kPngMaxSide + 1, 1)},
      {"taller than the format allows", WithSize(1, 0x80000000u)},
      {"area larger than allowed", WithSize(8192, 8192)},
      {"allowed size, far too little data", WithSize(4096, 4096)},
  };
  for (const Case& c : cases)
    for (const bool checksums : {true, false}) {
      // Without checksums a flipped bit of the data is a changed texel, not a damaged picture.
      if (!checksums && std::string_view(c.what) == "damaged checksum") continue;
      LogCapture log;
      EXPECT_EQ(DecodePng(c.bytes, c.what, {.zlibChecksum = checksums}), nullptr) << c.what;
      EXPECT_EQ(log.lines().size(), 1u) << c.what;
      // The log line must carry the name given to the decoder, so a bad picture can be found from
      // the log.
      EXPECT_EQ(log.Count(c.what), 1u) << c.what;
    }
}

// Random damage to valid pictures of several kinds. Whatever comes out, the decoder must neither
// crash nor touch memory it does not own (the sanitizer build watches that), must give nullptr
// with exactly one log line, or else a texture with the size its header claims.
TEST(Png, RandomlyDamagedPicturesNeverCrash) {
  std::vector<std::vector<uint8_t>> seeds = {TwoByTwo(), EncodePng(*Gradient(19, 11), {.level = 6}),
                                             EncodePng(*Gradient(8, 8), {.level = 1, .opaque = true})};
  PngSpec palette;
  palette.width = 3;
  palette.colorType = 3;
  palette.bitDepth = 2;
  // Three 2-bit indices, 0, 1 and 2, fill the high six bits and the last two are padding. The
  // palette has three entries, so damage can turn an index into 3, which is past its end.
  palette.scanlines = {0, 0b00'01'10'00};
  palette.plte = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  seeds.push_back(BuildPng(palette));

  std::mt19937 random(20240611);
  // Gives 0 to n - 1. The argument must not be 0, since n - 1 would wrap to the largest size_t.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> png = seeds[pick(seeds.size())];
    switch (pick(4)) {
      case 0:  // bit flips anywhere; the checksums catch most
        for (size_t n = 1 + pick(4); n > 0; --n) png[pick(png.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:  // cut anywhere
        png.resize(pick(png.size()));
        break;
      case 2: {  // damage inside one chunk with its checksum made right, so the decoder reads on
        auto chunks = testing::ChunkOffsets(png);
        size_t chunk = chunks[pick(chunks.size())];
        uint32_t len = (uint32_t{png[chunk]} << 24) | (uint32_t{png[chunk + 1]} << 16) |
                       (uint32_t{png[chunk + 2]} << 8) | png[chunk + 3];
        // IEND carries no data and pick(0) is not allowed, so the picture stays whole in such a
        // round.
        if (len == 0) break;
        // Skips the length and type fields, so the chunk boundaries stay intact and only the
        // contents change.
        for (size_t n = 1 + pick(3); n > 0; --n) png[chunk + 8 + pick(len)] = static_cast<uint8_t>(random());
        testing::FixCrc(png, chunk);
        break;
      }
      case 3: {  // a header claiming another size, checksum right
        static const uint32_t sizes[] = {0, 1, 2, 3, 255, 4097, 8192, 8193, 0x7FFFFFFF, 0xFFFFFFFF};
        // Chooses the width at offset 16 or the height at 20.
        size_t field = 16 + 4 * pick(2);
        uint32_t v = sizes[pick(std::size(sizes))];
        for (int i = 0; i < 4; ++i) png[field + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        testing::FixCrc(png, 8);
        break;
      }
    }
    // With and without the checksums (the content's own pictures are read without).
    for (const bool checksums : {true, false}) {
      LogCapture log;
      auto t = DecodePng(png, "damaged", {.zlibChecksum = checksums});
      if (t) {
        // Adds 1 only for the pass with checksums on, so the final check cannot be met by
        // unchecked decoding alone.
        decoded += checksums;
        EXPECT_TRUE(log.lines().empty()) << round;
        // Widening before the multiplication keeps the product from overflowing an int.
        ASSERT_EQ(t->texels().size(), static_cast<size_t>(t->width()) * t->height()) << round;
      } else {
        ASSERT_EQ(log.lines().size(), 1u) << round;
      }
    }
  }
  EXPECT_GT(decoded, 0) << "some damage (a changed texel value) should still decode";
}

TEST(Png, FilesRoundTripAndAMissingFileIsOneLogLine) {
  testing::TempFolder folder;
  auto t = Gradient(9, 7);
  std::filesystem::path file = folder.path() / "screenshotmygame.png";
  ASSERT_TRUE(WritePngFile(file, *t));
  ASSERT_TRUE(WritePngFile(file, *Gradient(3, 3))) << "an existing file is replaced";
  auto back = ReadPngFile(file);
  ASSERT_NE(back, nullptr);
  // The second picture is smaller than the first, so anything left of the old file's contents
  // would show.
  EXPECT_EQ(back->GetPixels32(), Gradient(3, 3)->GetPixels32());
  // No partial file may remain next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "screenshotmygame.png.part"));

  // Opened only now, so it counts just the two failures below, one line each.
  LogCapture log;
  EXPECT_EQ(ReadPngFile(folder.path() / "nothing.png"), nullptr);
  EXPECT_FALSE(WritePngFile(folder.path() / "no folder" / "x.png", *t));
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace lip
