// Feeds arbitrary bytes to the PNG decoders. A decoded texture must hold exactly the texels its size
// claims; anything else must come back as nullptr, never as a crash or a stray memory access.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/log.h"
#include "platform/scene/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  auto texture = lip::DecodePng(std::span<const uint8_t>(data, size), "fuzz");
  if (texture && texture->texels().size() != static_cast<size_t>(texture->width()) * texture->height()) {
    std::abort();
  }
  // What decodes must encode and decode again to the same texels.
  if (texture) {
    auto again = lip::DecodePng(lip::EncodePng(*texture, {.level = 1}), "fuzz again");
    if (!again || again->GetPixels32() != texture->GetPixels32()) std::abort();
  }
  // The content's own pictures are read without checksums, by a decoder of their own: the same
  // promise, and whatever both decoders take, the same texels.
  auto own = lip::DecodePng(std::span<const uint8_t>(data, size), "fuzz own", {.zlibChecksum = false});
  if (own && own->texels().size() != static_cast<size_t>(own->width()) * own->height()) std::abort();
  if (own && texture && own->GetPixels32() != texture->GetPixels32()) std::abort();
  return 0;
}
