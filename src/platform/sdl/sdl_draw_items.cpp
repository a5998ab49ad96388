#include "platform/sdl/sdl_draw_items.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lip {

Vec2 OnQuad(const Vec2 (&q)[4], float s, float t) {
  return q[0] * ((1 - s) * (1 - t)) + q[1] * (s * (1 - t)) + q[2] * (s * t) + q[3] * ((1 - s) * t);
}

std::vector<Vec2> FillPolygon(const DrawItem& item) {
  const float a = Clamp01(item.fillAmount);
  switch (item.fill) {
    case FillMethod::kNone: return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    case FillMethod::kHorizontal: {
      if (a <= 0) return {};
      float s0 = item.fillOrigin == 1 ? 1 - a : 0, s1 = item.fillOrigin == 1 ? 1 : a;
      return {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
    }
    case FillMethod::kVertical: {
      if (a <= 0) return {};
      float t0 = item.fillOrigin == 1 ? 1 - a : 0, t1 = item.fillOrigin == 1 ? 1 : a;
      return {{0, t0}, {1, t0}, {1, t1}, {0, t1}};
    }
    case FillMethod::kRadial360: {
      if (a <= 0) return {};
      if (a >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // Angles in degrees, counter-clockwise from the right; the origin is the side the sweep starts at.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      const float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
      const float dir = item.fillClockwise ? -1.0f : 1.0f;
      auto onSquare = [](float degrees) {
        float r = degrees * kPi / 180;
        float dx = std::cos(r), dy = std::sin(r);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
      };
      std::vector<Vec2> poly{{0.5f, 0.5f}, onSquare(start)};
      const float sweep = a * 360;
      // Square corners sit at 45 + 90k degrees; every corner the sweep passes is a vertex.
      std::vector<float> passed;
      for (int k = -8; k <= 8; ++k) {
        float along = (45.0f + 90.0f * k - start) * dir;
        if (along > 0 && along < sweep) passed.push_back(along);
      }
      std::sort(passed.begin(), passed.end());
      for (float along : passed) poly.push_back(onSquare(start + along * dir));
      poly.push_back(onSquare(start + sweep * dir));
      return poly;
    }
  }
  return {};
}

bool CanShow(const DrawItem& item, float w, float h) {
  float x0, x1, y0, y1;
  if (item.kind == DrawKind::kQuad) {
    x0 = x1 = item.corners[0].x, y0 = y1 = item.corners[0].y;
    for (const Vec2& c : item.corners)
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  } else if (item.kind == DrawKind::kMesh) {
    if (item.vertices.empty()) return false;
    x0 = x1 = item.vertices[0].position.x, y0 = y1 = item.vertices[0].position.y;
    for (const DrawVertex& v : item.vertices)
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x), y0 = std::min(y0, v.position.y),
      y1 = std::max(y1, v.position.y);
  } else {
    return true;
  }
  if (!(x1 > x0 && y1 > y0)) return false;
  auto near = [&](const Rect& r) {
    return x0 <= r.xMax() + 1 && r.x - 1 <= x1 && y0 <= r.yMax() + 1 && r.y - 1 <= y1;
  };
  return near({0, 0, w, h}) && (!item.clipped || near(item.clip));
}

}  // namespace lip
