#include "platform/audio/sound_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace lip {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

// WAV numbers are little-endian. Building them from single bytes works on any host byte order and
// at any alignment, which matters because chunk fields can sit at any address.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first to keep the little-endian order: 16 is written as 10 00 00 00 in hex.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t FloatToSample(float v) {
  if (!(v == v)) return 0;  // NaN is silence, not a full-scale click
  // Clamping comes before the cast, since a float outside the range of int16_t has no defined
  // conversion. 1.0 gives 32767, -1.0 gives -32767, and 2.5 is cut to 32767.
  return static_cast<int16_t>(std::nearbyint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::shared_ptr<SoundClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name) {
  auto fail = [&](const char* why) -> std::shared_ptr<SoundClip> {
    LogError("wav '{}': {}", name, why);
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");

  // Walk the chunks; the RIFF size field is often wrong in files cut by tools, so the real end of
  // the bytes is the limit.
  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  bool dataCut = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    size_t size = Read32(chunk + 4);
    size_t avail = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size > avail) return fail("format chunk cut short");
      fmt = chunk + 8;
      fmtSize = size;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, avail);
      dataCut = size > avail;
      if (fmt) break;
    }
    if (size > avail) break;
    pos += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!fmt || fmtSize < 16) return fail("no format chunk");
  if (!data) return fail("no data chunk");

  uint16_t format = Read16(fmt);
  const int channels = Read16(fmt + 2);
  const uint32_t rate = Read32(fmt + 4);
  const uint16_t blockAlign = Read16(fmt + 12);
  const int bits = Read16(fmt + 14);
  if (format == kFormatExtensible) {
    if (fmtSize < 26) return fail("extensible format chunk too short");
    format = Read16(fmt + 24);  // the first two bytes of the sub-format GUID are the plain tag
  }
  if (channels < 1 || channels > kMaxChannels) return fail("unsupported channel count");
  if (rate < 1 || rate > static_cast<uint32_t>(kMaxSampleRate)) return fail("unsupported sample rate");
  const bool pcm8 = format == kFormatPcm && bits == 8;
  const bool pcm16 = format == kFormatPcm && bits == 16;
  const bool float32 = format == kFormatFloat && bits == 32;
  if (!pcm8 && !pcm16 && !float32) return fail("unsupported sample format (PCM 8/16-bit or 32-bit float)");
  const size_t bytesPerSample = static_cast<size_t>(bits / 8);
  if (blockAlign != bytesPerSample * channels) return fail("block size does not match the format");

  const size_t frameCount = dataSize / blockAlign;
  if (dataCut || dataSize % blockAlign != 0)
    LogWarning("wav '{}': data cut short, {} whole frames kept", name, frameCount);

  auto clip = std::make_shared<SoundClip>();
  clip->name = name;
  clip->sampleRate = static_cast<int>(rate);
  clip->channels = channels;
  const size_t count = frameCount * channels;
  clip->samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + i * bytesPerSample;
    if (pcm8) {
      clip->samples[i] = static_cast<int16_t>((int{p[0]} - 128) * 256);
    } else if (pcm16) {
      clip->samples[i] = static_cast<int16_t>(Read16(p));
    } else {
      uint32_t raw = Read32(p);
      float v;
      std::memcpy(&v, &raw, sizeof v);
      clip->samples[i] = FloatToSample(v);
    }
  }
  if (pcm16 && Read16(fmt) == kFormatPcm && !dataCut && dataSize % blockAlign == 0)
    clip->wavFile.assign(bytes.begin(), bytes.end());
  return clip;
}

std::shared_ptr<SoundClip> ReadWavFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return nullptr;
  return DecodeWav(bytes, path.string());
}

std::vector<uint8_t> EncodeWav(const SoundClip& clip) {
  if (clip.channels < 1 || clip.channels > kMaxChannels || clip.sampleRate < 1 ||
      clip.sampleRate > kMaxSampleRate) {
    LogError("wav encode '{}': {} channels at {} Hz cannot be written", clip.name, clip.channels,
             clip.sampleRate);
    return {};
  }
  const size_t count = clip.frames() * clip.channels;  // a partial last frame is dropped
  const uint64_t dataBytes = uint64_t{count} * 2;
  // The RIFF size field holds 36 plus the data size in 32 bits, so the limit leaves room for those
  // 36.
  if (dataBytes > 0xFFFFFFFFu - 36) {
    LogError("wav encode '{}': too long for a WAV file", clip.name);
    return {};
  }
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, static_cast<uint32_t>(36 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<uint16_t>(clip.channels));
  Put32(out, static_cast<uint32_t>(clip.sampleRate));
  // The limits checked above keep this product within int: 384000 * 8 * 2 is 6144000.
  Put32(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
  Put16(out, static_cast<uint16_t>(clip.channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  // The data size is always even at two bytes per sample, so no padding byte has to follow.
  Put32(out, static_cast<uint32_t>(dataBytes));
  for (size_t i = 0; i < count; ++i) Put16(out, static_cast<uint16_t>(clip.samples[i]));
  return out;
}

bool WriteWavFile(const std::filesystem::path& path, const SoundClip& clip) {
  std::vector<uint8_t> bytes = EncodeWav(clip);
  // Empty can only mean a refused clip, because one without samples still encodes to its 44-byte
  // header.
  if (bytes.empty()) return false;
  return WriteFileBytes(path, bytes);
}

}  // namespace lip
