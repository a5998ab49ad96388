// Screen pixels to design texels. On the 720 x 1280 reference screen one design texel is one
// pixel; on any other screen the camera and the painted node decide how many texels a pixel
// covers (`texelsPerPixel`, (1, 1) on the reference screen). The arithmetic is single precision
// in the game's own order: the screen's size in texels (720 x 1280 on the reference screen) takes
// the place of the reference size, so a 720 x 1280 screen maps exactly as it always has.
#pragma once

#include "platform/core/math.h"

namespace lip {

class Node;
struct Sprite;

// Design texels per screen pixel on each axis for the sprite shown on `painted`: through the main
// camera's view and the node's scale for a sprite renderer, through the node's rectangle on screen
// for an interface picture (`onImage`). Always the camera's whole view: a closer look (zoom) does
// not change where a stroke lands, only how large it shows.
Vec2 TexelsPerPixel(const Node& painted, const Sprite& sprite, bool onImage);

// The screen point of the mask's texel (0, 0) edge: centre S minus half the mask's size in pixels.
inline Vec2 RevealAnchor(Vec2 centreOnScreen, int maskWidth, int maskHeight, Vec2 screen,
                         Vec2 texelsPerPixel) {
  const float texelsW = screen.x * texelsPerPixel.x, texelsH = screen.y * texelsPerPixel.y;
  float ax = static_cast<float>(maskWidth) * 100.0f / -texelsW / 100.0f * screen.x * 0.5f;
  float ay = static_cast<float>(maskHeight) * 100.0f / -texelsH / 100.0f * screen.y * 0.5f;
  return {centreOnScreen.x + ax, centreOnScreen.y + ay};
}

// Both axes divide by the screen's width, as the game always has; the vertical factor is the
// width in texels measured with the vertical texel size, so a pixel is as many texels up as across
// whenever the texels are square on screen.
inline Vec2 ScreenToTexel(Vec2 point, Vec2 anchor, float screenW, Vec2 texelsPerPixel) {
  const float texelsAcross = screenW * texelsPerPixel.x, texelsUp = screenW * texelsPerPixel.y;
  float u = (point.x - anchor.x) * 100.0f / screenW / 100.0f * texelsAcross;
  float v = (point.y - anchor.y) * 100.0f / screenW / 100.0f * texelsUp;
  return {u, v};
}

}  // namespace lip
