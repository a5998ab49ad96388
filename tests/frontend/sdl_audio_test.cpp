// Sounds reach the mixer as their file's bytes where it reads the very same samples from them,
// and every sound of the game plays as it did when the mixer was given it encoded again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/sdl/sdl_audio.h"

namespace lip {
namespace {

// The mixer on SDL's silent device, as headless runs have it.
std::shared_ptr<SdlAudio> SilentMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return SdlAudio::Open(256);
}

bool SameChunk(Mix_Chunk* a, Mix_Chunk* b) {
  return a && b && a->alen == b->alen && std::memcmp(a->abuf, b->abuf, a->alen) == 0;
}

// A WAV file by hand: one format chunk and one data chunk of `data` (claimed `claimed` bytes long).
std::vector<uint8_t> Wav(uint16_t format, uint16_t bits, uint16_t channels, const std::vector<uint8_t>& data,
                         uint32_t claimed) {
  std::vector<uint8_t> out;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
  };
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  text("RIFF"), u32(36 + claimed), text("WAVE");
  text("fmt "), u32(16), u16(format), u16(channels), u32(22050), u32(22050u * block), u16(block), u16(bits);
  text("data"), u32(claimed);
  for (uint8_t b : data) out.push_back(b);
  return out;
}

TEST(SdlAudioTest, EverySoundOfTheGamePlaysAsItsFileSays) {
  auto mixer = SilentMixer();
  ASSERT_TRUE(mixer);
  int sounds = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LIP_BINARY_DIR "/content")) {
    if (entry.path().extension() != ".wav") continue;
    ++sounds;
    std::shared_ptr<SoundClip> clip = ReadWavFile(entry.path());
    ASSERT_TRUE(clip) << entry.path();
    EXPECT_FALSE(clip->wavFile.empty()) << entry.path() << " is not handed to the mixer as it is";
    SoundClip encoded = *clip;
    encoded.wavFile.clear();
    Mix_Chunk* fromFile = SdlAudio::LoadChunk(*clip);
    Mix_Chunk* fromSamples = SdlAudio::LoadChunk(encoded);
    EXPECT_TRUE(SameChunk(fromFile, fromSamples)) << entry.path();
    Mix_FreeChunk(fromFile);
    Mix_FreeChunk(fromSamples);
  }
  EXPECT_GT(sounds, 0);
}

TEST(SdlAudioTest, OnlyWhole16BitFilesAreHandedOverAsTheyAre) {
  const std::vector<uint8_t> four16{0x00, 0x10, 0xff, 0x7f, 0x00, 0x80, 0x34, 0x12};
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    bool asItIs;
  } cases[] = {
      {"16-bit PCM", Wav(1, 16, 1, four16, 8), true},
      {"16-bit PCM stereo", Wav(1, 16, 2, four16, 8), true},
      {"8-bit PCM", Wav(1, 8, 1, {0, 64, 128, 255}, 4), false},
      {"32-bit float", Wav(3, 32, 1, {0, 0, 0, 0, 0, 0, 0x80, 0x3f}, 8), false},
      {"cut short", Wav(1, 16, 1, four16, 16), false},
      {"half a frame over", Wav(1, 16, 2, {0, 0, 1, 1, 2, 2}, 6), false},
  };
  auto mixer = SilentMixer();
  ASSERT_TRUE(mixer);
  for (const auto& c : cases) {
    std::shared_ptr<SoundClip> clip = DecodeWav(c.file, c.what);
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(!clip->wavFile.empty(), c.asItIs) << c.what;
    // Either way the mixer plays the samples the game decoded.
    SoundClip encoded = *clip;
    encoded.wavFile.clear();
    Mix_Chunk* played = SdlAudio::LoadChunk(*clip);
    Mix_Chunk* fromSamples = SdlAudio::LoadChunk(encoded);
    EXPECT_TRUE(SameChunk(played, fromSamples)) << c.what;
    Mix_FreeChunk(played);
    Mix_FreeChunk(fromSamples);
  }
}

}  // namespace
}  // namespace lip
