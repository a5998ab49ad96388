// SDL's memory, with large blocks (a picture's pixels: a stretched backdrop, the screen's blur)
// mapped whole and filled in at once instead of a page fault at a time. Internal to the SDL backend.
#pragma once

#include <cstddef>

namespace lip {

// Blocks of this many bytes or more are mapped whole.
constexpr size_t kSdlLargeBlock = size_t{1} << 20;

// Hands SDL the allocator above, once, if SDL holds no memory yet (its blocks must all come from
// one allocator); true when SDL uses it now.
bool UseSdlLargeBlockMemory();

}  // namespace lip
