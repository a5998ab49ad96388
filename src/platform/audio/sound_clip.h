// A sound in memory, ready for a mixer: interleaved 16-bit samples. Clips come from WAV files
// (RIFF PCM 8 or 16 bits, or 32-bit float); anything else gives nullptr and one log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lip {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // frame by frame, channels interleaved
  // The WAV file's own bytes when a mixer reads the very same samples from them (a whole 16-bit
  // PCM file), so it is handed those; empty for any other (a clip made in memory, 8-bit or float
  // samples, a file cut short), which a mixer is given encoded from `samples`.
  std::vector<uint8_t> wavFile;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
  }
};

// `name` labels the clip and the log line.
std::shared_ptr<SoundClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name = "wav");
std::shared_ptr<SoundClip> ReadWavFile(const std::filesystem::path& path);

// 16-bit PCM. Empty (logged) for a clip without a usable rate or channel count.
std::vector<uint8_t> EncodeWav(const SoundClip& clip);
bool WriteWavFile(const std::filesystem::path& path, const SoundClip& clip);

}  // namespace lip
