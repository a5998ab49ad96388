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

void DescribeItem(const DrawItem& item, std::vector<uint64_t>& out) {
  auto f = [&](float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    out.push_back(bits);
  };
  auto rect = [&](const Rect& r) { f(r.x), f(r.y), f(r.w), f(r.h); };
  auto colour = [&](const Color& c) { f(c.r), f(c.g), f(c.b), f(c.a); };
  out.push_back(static_cast<uint64_t>(item.kind));
  out.push_back(item.texture ? item.texture->serial() : 0);
  out.push_back(item.texture ? item.texture->version() : 0);
  colour(item.color);
  out.push_back((item.greyscale ? 1u : 0u) | (item.clipped ? 2u : 0u));
  if (item.clipped) rect(item.clip);
  switch (item.kind) {
    case DrawKind::kQuad:
      for (const Vec2& c : item.corners) f(c.x), f(c.y);
      f(item.uvMin.x), f(item.uvMin.y), f(item.uvMax.x), f(item.uvMax.y);
      out.push_back(static_cast<uint64_t>(item.fill) | (static_cast<uint64_t>(item.fillOrigin & 0xff) << 8) |
                    (item.fillClockwise ? 1u << 16 : 0u));
      f(item.fillAmount);
      break;
    case DrawKind::kText:
      out.push_back(item.text.size());
      for (size_t i = 0; i < item.text.size(); i += 8) {
        uint64_t word = 0;
        for (size_t k = i; k < std::min(item.text.size(), i + 8); ++k)
          word |= uint64_t{static_cast<uint8_t>(item.text[k])} << (8 * (k - i));
        out.push_back(word);
      }
      f(item.fontSize);
      out.push_back(static_cast<uint64_t>(item.alignH) | (static_cast<uint64_t>(item.alignV) << 8) |
                    (item.bold ? 1u << 16 : 0u));
      rect(item.rect);
      break;
    case DrawKind::kLine:
      f(item.width);
      out.push_back(item.points.size());
      for (const Vec2& p : item.points) f(p.x), f(p.y);
      break;
    case DrawKind::kMesh:
      out.push_back(item.vertices.size());
      for (const DrawVertex& v : item.vertices) {
        f(v.position.x), f(v.position.y), f(v.uv.x), f(v.uv.y);
        colour(v.color);
      }
      out.push_back(item.indices.size());
      for (uint32_t i : item.indices) out.push_back(i);
      break;
    case DrawKind::kBlur:
      rect(item.rect);
      f(item.blurRadius);
      break;
  }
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
