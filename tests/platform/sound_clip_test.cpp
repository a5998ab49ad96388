/*
 * Checks WAV encoding and decoding by building files byte by byte in memory and comparing the
 * samples that come back. A small builder collects chunks in the order its methods are called, and
 * its last step puts the RIFF header in front. The accepted inputs cover several sample formats,
 * unusual chunk orders and a truncated file. The rejected ones must each give null and exactly one
 * log line, counted by a capture that is alive during the call.
 */
#include "platform/audio/sound_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

struct Wav {
  std::vector<uint8_t> bytes;
  // Copies exactly four characters, so the string must hold at least four.
  void Tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
  void U16(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    // Low byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 in hex.
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  // A blockAlign of 0 means work it out: 2 channels of 16 bits give 4 bytes per frame. Tests pass
  // it explicitly to contradict the other values, or where the formula itself would give 0.
  void Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
    Tag("fmt ");
    U32(16);
    U16(format);
    U16(channels);
    U32(rate);
    if (!blockAlign) blockAlign = static_cast<uint16_t>(channels * bits / 8);
    U32(rate * blockAlign);
    U16(blockAlign);
    U16(bits);
  }
  // A non-zero claimed size changes only the chunk header, not the bytes that follow. No pad byte
  // is added, so odd-sized data should be the last chunk.
  void Data(const std::vector<uint8_t>& d, uint32_t claimed = 0) {
    Tag("data");
    U32(claimed ? claimed : static_cast<uint32_t>(d.size()));
    bytes.insert(bytes.end(), d.begin(), d.end());
  }
  // RIFF header, then whatever was added.
  std::vector<uint8_t> Done() const {
    Wav w;
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field but counts the WAVE tag, hence the 4.
    w.U32(static_cast<uint32_t>(bytes.size() + 4));
    w.Tag("WAVE");
    w.bytes.insert(w.bytes.end(), bytes.begin(), bytes.end());
    return w.bytes;
  }
};

// Copies the floats as they lie in memory, which matches the file format on a little-endian
// machine.
std::vector<uint8_t> Floats(std::initializer_list<float> values) {
  std::vector<uint8_t> out(values.size() * 4);
  std::memcpy(out.data(), std::data(values), out.size());
  return out;
}

TEST(SoundClip, SixteenBitRoundTripKeepsSamplesRateAndChannels) {
  SoundClip clip;
  clip.name = "Common Click";
  clip.sampleRate = 22050;
  clip.channels = 2;
  // 977 is odd, so all 4410 values differ and a lost or swapped sample shows.
  for (int i = 0; i < 2205 * 2; ++i) clip.samples.push_back(static_cast<int16_t>((i * 977) % 65536 - 32768));
  auto back = DecodeWav(EncodeWav(clip), "click");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sampleRate, 22050);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, clip.samples);
  EXPECT_EQ(back->frames(), 2205u);
  EXPECT_FLOAT_EQ(back->length(), 0.1f);
}

TEST(SoundClip, EightBitAndFloatSamplesBecomeSixteenBit) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<int16_t> samples;
  };
  Wav pcm8;
  pcm8.Fmt(1, 1, 8000, 8);
  pcm8.Data({0, 128, 255, 64});
  Wav f32;
  f32.Fmt(3, 1, 48000, 32);
  f32.Data(Floats({1.0f, -1.0f, 2.0f, -7.0f, 0.5f, 0.0f, std::nanf("")}));
  Wav extensible;  // WAVE_FORMAT_EXTENSIBLE with the float sub-format
  extensible.Tag("fmt ");
  extensible.U32(40);
  // Written by hand because this format chunk is 40 bytes long, while Fmt writes 16.
  for (uint16_t v : {0xFFFE, 1}) extensible.U16(v);
  extensible.U32(44100);
  extensible.U32(44100 * 4);
  for (uint16_t v : {4, 32, 22, 32}) extensible.U16(v);
  extensible.U32(4);  // channel mask
  extensible.U16(3);  // sub-format tag, then the rest of the GUID
  for (int i = 0; i < 14; ++i) extensible.bytes.push_back(0);
  extensible.Data(Floats({0.25f}));
  const Case cases[] = {
      {"pcm 8", pcm8.Done(), {-32768, 0, 32512, -16384}},
      {"float", f32.Done(), {32767, -32767, 32767, -32767, 16384, 0, 0}},
      {"extensible float", extensible.Done(), {8192}},
  };
  // Eight-bit samples are centred on 128 and scaled by 256, so 64 gives -16384. Floats are
  // clamped, scaled by 32767 and rounded, so 0.5 gives 16384; NaN becomes 0.
  for (const Case& c : cases) {
    auto clip = DecodeWav(c.file, c.what);
    ASSERT_NE(clip, nullptr) << c.what;
    EXPECT_EQ(clip->samples, c.samples) << c.what;
  }
}

TEST(SoundClip, OtherChunksAndOddPaddingAreSkipped) {
  Wav w;
  w.Tag("LIST");
  w.U32(3);
  for (uint8_t b : {1, 2, 3, 0}) w.bytes.push_back(b);  // odd size, one pad byte
  w.Data({0x01, 0x00, 0xFF, 0x7F});                     // data before the format is allowed
  w.Fmt(1, 1, 11025, 16);
  auto clip = DecodeWav(w.Done());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 32767}));
}

TEST(SoundClip, DataCutShortKeepsTheWholeFramesWithAWarning) {
  Wav w;
  w.Fmt(1, 2, 8000, 16);
  w.Data({1, 0, 2, 0, 3, 0}, /*claimed=*/400);
  LogCapture log;
  auto clip = DecodeWav(w.Done());
  ASSERT_NE(clip, nullptr);
  // Six of the 400 claimed bytes exist. A frame takes four, so the third sample has no partner and
  // is dropped.
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(log.Count("cut short"), 1u);
}

TEST(SoundClip, BadFilesGiveNullAndOneLogLine) {
  auto with = [](auto build) {
    Wav w;
    build(w);
    return w.Done();
  };
  std::vector<uint8_t> fmtCut = with([](Wav& w) { w.Fmt(1, 1, 8000, 16); });
  // Removes the last two format fields while the chunk still claims 16 bytes.
  fmtCut.resize(fmtCut.size() - 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"no format", with([](Wav& w) {
         w.Data({0, 0});
       })},
      {"no data", with([](Wav& w) { w.Fmt(1, 1, 8000, 16); })},
      {"format cut", fmtCut},
      {"24-bit", with([](Wav& w) {
         w.Fmt(1, 1, 8000, 24), w.Data({0, 0, 0});
       })},
      {"compressed", with([](Wav& w) { w.Fmt(2, 1, 8000, 4, 1), w.Data({0}); })},
      {"no channels", with([](Wav& w) {
         // The explicit block size of 2 leaves the channel count as the only bad value.
         w.Fmt(1, 0, 8000, 16, 2), w.Data({0, 0});
       })},
      {"zero rate", with([](Wav& w) {
         w.Fmt(1, 1, 0, 16), w.Data({0, 0});
       })},
      {"block size", with([](Wav& w) {
         w.Fmt(1, 2, 8000, 16, 3), w.Data({0, 0, 0});
       })},
  };
  for (const Case& c : cases) {
    // A fresh capture for each file keeps the counts apart.
    LogCapture log;
    EXPECT_EQ(DecodeWav(c.file, c.what), nullptr) << c.what;
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
  }
  LogCapture log;
  EXPECT_TRUE(EncodeWav(SoundClip{.name = "x", .sampleRate = 0}).empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SoundClip, FilesRoundTrip) {
  testing::TempFolder folder;
  SoundClip clip{.name = "tick", .sampleRate = 8000, .channels = 1, .samples = {5, -5, 300}};
  ASSERT_TRUE(WriteWavFile(folder.path() / "tick.wav", clip));
  auto back = ReadWavFile(folder.path() / "tick.wav");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->samples, clip.samples);
  LogCapture log;
  EXPECT_EQ(ReadWavFile(folder.path() / "none.wav"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace lip
