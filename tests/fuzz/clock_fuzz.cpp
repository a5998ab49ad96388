// Feeds arbitrary text to the round-trip date reader (the daily calendar's stored time, --clock).
// Text that reads as a time must write back to text that reads as the same time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto time = lip::ParseRoundTrip(text);
  if (!time) return 0;
  auto again = lip::ParseRoundTrip(lip::FormatRoundTrip(*time));
  if (!again || lip::FormatRoundTrip(*again) != lip::FormatRoundTrip(*time)) std::abort();
  return 0;
}
