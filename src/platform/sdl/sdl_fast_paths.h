// The software screen's fast paths: what the drawer writes straight into the headless surface or
// into its pictures' texels, where SDL would go texel by texel. Each gives SDL's own pixels.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/core/math.h"

namespace lip {

// A colour as one number (red highest), to tell tints apart.
inline uint32_t TintKey(Rgba8 c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}
// Two colours multiplied channel by channel, rounded to the nearest.
inline Rgba8 Modulate(Rgba8 a, Rgba8 b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A row of engine texels (RGBA bytes) packed as ARGB8888 words, the format SDL's blitters are
// fastest with; returns the AND of every packed word (its top byte: whether all are opaque).
uint32_t PackArgbRow(const Rgba8* __restrict src, uint32_t* __restrict dst, int n);

// The pixels of SDL's software renderer filling `rect` with a translucent `colour` (blended) inside
// `clip` on an ARGB8888 surface, written straight into the surface: the same rectangle (corners cut
// toward zero, at least a pixel wide and high) and the same integers per channel, four channels a
// lane, where SDL goes texel by texel, many times slower. False (nothing written) for a surface of
// another format.
bool BlendFill(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect& clip, SDL_Color colour);

// Whether a stretch to w x h is the engine's own (more texels than a phone's whole screen) rather
// than SDL's, for kept copies and straight onto the screen alike.
bool StretchesOwn(int w, int h);

// The one stretch of a picture: `src` of the ARGB8888 texels at `from` (the picture sw x sh, its
// rows fromPitch bytes apart) to all of dw x dh at `to` (rows toPitch bytes apart). Small ones
// are SDL's linear stretch, the pixels every picture up to a phone's screen has always had; large
// ones the engine's bilinear stretch, faster. False when SDL cannot stretch it.
bool StretchPicture(const void* from, int sw, int sh, int fromPitch, const SDL_Rect& src, void* to, int dw,
                    int dh, int toPitch);

// A solid picture's `src` stretched to the target rectangle d straight onto the ARGB8888 surface,
// inside `clip`, the pixels its kept stretched copy gives (a large one: see StretchesOwn). False
// when it cannot be (another format, a picture that cannot be read).
bool StretchOntoSurface(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                        SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& d);

}  // namespace lip
