// Screen pixels to design texels. One design texel is one pixel of the 720 x 1280 reference
// screen. The arithmetic is single precision in the game's own order: layouts and tests were
// tuned with it, and both axes scale by 720 / screen width on purpose (the anchor's vertical
// half-size uses the height; the two agree on a 9:16 screen).
#pragma once

#include "platform/core/math.h"

namespace lip {

// The screen point of the mask's texel (0, 0) edge: centre S minus half the mask's size in pixels.
inline Vec2 RevealAnchor(Vec2 centreOnScreen, int maskWidth, int maskHeight, float screenW, float screenH) {
  float ax = static_cast<float>(maskWidth) * 100.0f / -720.0f / 100.0f * screenW * 0.5f;
  float ay = static_cast<float>(maskHeight) * 100.0f / -1280.0f / 100.0f * screenH * 0.5f;
  return {centreOnScreen.x + ax, centreOnScreen.y + ay};
}

inline Vec2 ScreenToTexel(Vec2 point, Vec2 anchor, float screenW) {
  float u = (point.x - anchor.x) * 100.0f / screenW / 100.0f * 720.0f;
  float v = (point.y - anchor.y) * 100.0f / screenW / 100.0f * 720.0f;
  return {u, v};
}

}  // namespace lip
