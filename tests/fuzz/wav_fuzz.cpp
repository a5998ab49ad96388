// Feeds arbitrary bytes to the WAV decoder: every result is nullptr or a clip whose samples are
// whole frames, and whatever decodes survives a write and a read.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/sound_clip.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  auto clip = lip::DecodeWav(std::span<const uint8_t>(data, size), "fuzz");
  if (!clip) return 0;
  if (clip->channels < 1 || clip->samples.size() % static_cast<size_t>(clip->channels) != 0) std::abort();
  auto again = lip::DecodeWav(lip::EncodeWav(*clip), "fuzz again");
  if (!again || again->samples != clip->samples || again->sampleRate != clip->sampleRate) std::abort();
  return 0;
}
