// What the items of a draw list cover and draw, as the drawer reads them before it asks SDL to
// draw anything. Internal to the SDL backend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace lip {

// A point of the quad's own square (s, t in 0..1) on screen: bilinear in the corners, exact for
// the parallelograms that rotated and scaled quads are.
Vec2 OnQuad(const Vec2 (&q)[4], float s, float t);

// The part of the unit square a filled image shows, as a convex polygon (fan from the first point).
std::vector<Vec2> FillPolygon(const DrawItem& item);

// Whether a picture or a mesh can light a pixel of an area of w x h: one of no area (a panel at
// scale zero) or wholly outside its clip rectangle or the area draws nothing, and is neither
// uploaded nor drawn, so what is never seen holds no copy. A pixel of margin keeps anything that
// might touch the edge.
bool CanShow(const DrawItem& item, float w, float h);

}  // namespace lip
