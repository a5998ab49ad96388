#include "platform/sdl/sdl_memory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lip {
namespace {

// Every block starts with this, 16 bytes, so what follows keeps malloc's alignment.
struct alignas(16) Header {
  uint64_t mapped;  // the bytes mapped for a large block (header included); 0 for one from malloc
  uint64_t size;    // the bytes asked for
};

void* FromHeader(Header* h) { return h + 1; }
Header* ToHeader(void* p) { return static_cast<Header*>(p) - 1; }

void* Allocate(size_t size, bool zero) {
  if (size >= kSdlLargeBlock) {
    // Mapped and filled in by the kernel in one go: a block touched at once (a picture written
    // whole) costs no page fault per page. The pages come zeroed.
    const size_t page = 4096, mapped = (size + sizeof(Header) + page - 1) / page * page;
    void* p =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p != MAP_FAILED) {
      auto* h = static_cast<Header*>(p);
      h->mapped = mapped;
      h->size = size;
      return FromHeader(h);
    }
  }
  auto* h =
      static_cast<Header*>(zero ? std::calloc(1, size + sizeof(Header)) : std::malloc(size + sizeof(Header)));
  if (!h) return nullptr;
  h->mapped = 0;
  h->size = size;
  return FromHeader(h);
}

void Free(void* p) {
  if (!p) return;
  Header* h = ToHeader(p);
  if (h->mapped)
    munmap(h, h->mapped);
  else
    std::free(h);
}

void* SdlMalloc(size_t size) { return Allocate(size, false); }

void* SdlCalloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  return Allocate(count * size, true);
}

void* SdlRealloc(void* p, size_t size) {
  if (!p) return Allocate(size, false);
  Header* h = ToHeader(p);
  if (!h->mapped && size < kSdlLargeBlock) {
    auto* grown = static_cast<Header*>(std::realloc(h, size + sizeof(Header)));
    if (!grown) return nullptr;
    grown->size = size;
    return FromHeader(grown);
  }
  void* moved = Allocate(size, false);
  if (!moved) return nullptr;
  std::memcpy(moved, p, h->size < size ? h->size : size);
  Free(p);
  return moved;
}

}  // namespace

bool UseSdlLargeBlockMemory() {
  static const bool used = [] {
    SDL_malloc_func m;
    SDL_calloc_func c;
    SDL_realloc_func r;
    SDL_free_func f;
    SDL_GetMemoryFunctions(&m, &c, &r, &f);
    if (m == SdlMalloc) return true;
    if (SDL_GetNumAllocations() != 0) return false;
    return SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, Free) == 0;
  }();
  return used;
}

}  // namespace lip
