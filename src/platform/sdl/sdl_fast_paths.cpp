#include "platform/sdl/sdl_fast_paths.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/wide_clones.h"
#include "platform/render/stretch.h"

namespace lip {
namespace {

// Stretches to more texels than this (more than a phone's whole screen) are the engine's own.
constexpr uint64_t kOwnStretchTexels = 1'000'000;

// out = in * (255 - a) / 255 + the premultiplied colour (the alpha channel: + a), the divisions
// cut toward zero as SDL's are; two channels at once in the 16-bit halves of a 32-bit lane, and
// x / 255 as (x + 1 + (x >> 8)) >> 8, exact for every product of two bytes. On x86-64 a wide-lane
// copy is made too and picked by the processor at start.
LIP_AVX2_CLONES void BlendRow(uint32_t* __restrict row, int n, uint32_t inverse, uint32_t addEven,
                              uint32_t addOdd) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = row[i];
    uint32_t even = (p & 0x00ff00ffu) * inverse, odd = ((p >> 8) & 0x00ff00ffu) * inverse;
    even = ((even + 0x00010001u + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    odd = ((odd + 0x00010001u + ((odd >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    row[i] = (even + addEven) | ((odd + addOdd) << 8);
  }
}

}  // namespace

// Read as little-endian words, each texel's red and blue swap places, a plain loop the compiler
// widens.
static_assert(std::endian::native == std::endian::little, "texels are repacked as little-endian words");
uint32_t PackArgbRow(const Rgba8* __restrict src, uint32_t* __restrict dst, int n) {
  uint32_t all = 0xffffffffu;
  for (int x = 0; x < n; ++x) {
    uint32_t v;
    std::memcpy(&v, &src[x], 4);  // r, g, b, a in memory order: a << 24 | b << 16 | g << 8 | r
    v = (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
    dst[x] = v;
    all &= v;
  }
  return all;
}

bool BlendFill(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect& clip, SDL_Color colour) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const SDL_Rect want{static_cast<int>(rect.x), static_cast<int>(rect.y),
                      std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect bounds{0, 0, surface->w, surface->h}, inside, r;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&want, &inside, &r)) return true;
  const uint32_t a = colour.a, inverse = 255 - a;
  auto premultiplied = [&](uint32_t c) { return c * a / 255; };
  // ARGB8888 in a 32-bit lane: blue and red in the even bytes, green and alpha in the odd ones.
  const uint32_t addEven = premultiplied(colour.b) | premultiplied(colour.r) << 16;
  const uint32_t addOdd = premultiplied(colour.g) | a << 16;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch) +
                r.x;
    BlendRow(row, r.w, inverse, addEven, addOdd);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

bool StretchesOwn(int w, int h) {
  return static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kOwnStretchTexels;
}

bool StretchPicture(const void* from, int sw, int sh, int fromPitch, const SDL_Rect& src, void* to, int dw,
                    int dh, int toPitch) {
  if (StretchesOwn(dw, dh)) {
    StretchBilinear(
        static_cast<const uint32_t*>(from) + static_cast<ptrdiff_t>(src.y) * (fromPitch / 4) + src.x, src.w,
        src.h, fromPitch / 4, static_cast<uint32_t*>(to), dw, dh, toPitch / 4);
    return true;
  }
  // SDL reads the source surface only; it is made over the picture's own texels.
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(from), sw, sh, 32, fromPitch,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to, dw, dh, 32, toPitch, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = a && b && SDL_SoftStretchLinear(a, &src, b, nullptr) == 0;
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return ok;
}

bool StretchOntoSurface(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                        SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& d) {
  SDL_Rect shown;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (!SDL_IntersectRect(&d, &clip, &shown)) return true;
  void* from = nullptr;
  int fromPitch = 0;
  SDL_RenderFlush(renderer);
  if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
  // The taps of the whole stretch, of which the rows and columns that show are written.
  const std::vector<StretchTap> xs = CentreTaps(d.w, src.w), ys = CentreTaps(d.h, src.h);
  const std::vector<StretchTap> shownXs(xs.begin() + (shown.x - d.x), xs.begin() + (shown.x - d.x + shown.w));
  const std::vector<StretchTap> shownYs(ys.begin() + (shown.y - d.y), ys.begin() + (shown.y - d.y + shown.h));
  const ptrdiff_t pitch = surface->pitch / 4;
  StretchWithTaps(
      static_cast<const uint32_t*>(from) + static_cast<ptrdiff_t>(src.y) * (fromPitch / 4) + src.x, src.w,
      src.h, fromPitch / 4,
      static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(shown.y) * pitch + shown.x, shown.w,
      shown.h, pitch, shownXs, shownYs);
  SDL_UnlockTexture(source);
  return true;
}

}  // namespace lip
