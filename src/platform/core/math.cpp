/*
 * Holds the rotation arithmetic behind node transforms, and the union of integer rectangles.
 * Angles come in and go out in degrees, while the quaternions are built from half angles in
 * radians. Degenerate input such as a zero axis or zero quaternion gets a defined result instead
 * of a division by zero.
 */
#include "platform/core/math.h"

namespace lip {

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  float len = Length(axis);
  if (len == 0) return {};
  // Half the angle, in radians: 90 degrees gives pi/4.
  float half = degrees * kPi / 360.0f;
  // Dividing by the length lets callers pass an axis that is not normalised.
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 arrives here as -90 and becomes 270.
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay below the
  // upper bound.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::ToEuler() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  float sinx = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin would give NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey, ez;
  if (std::fabs(sinx) < 0.9999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart.
    // All of the turn goes to y: Euler(90, 30, 10) comes back as about (90, 20, 0).
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  const float k = 180.0f / kPi;
  return {Wrap360(ex * k), Wrap360(ey * k), Wrap360(ez * k)};
}

// The right-hand rotation acts first: Rotate(a * b, v) matches Rotate(a, Rotate(b, v)) for unit
// quaternions.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * Inverse(q) for a unit q, without two full quaternion products. Another length
// would distort the result.
Vec3 Rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

Quat Inverse(Quat q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n == 0) return {};
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter way.
  float sign = dot < 0 ? -1.0f : 1.0f;
  Quat r{Lerp(a.x, b.x * sign, t), Lerp(a.y, b.y * sign, t), Lerp(a.z, b.z * sign, t),
         Lerp(a.w, b.w * sign, t)};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  if (n == 0) return b;
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

IntRect Union(IntRect a, IntRect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  // Works on corners, then turns back to a size: {0, 0, 2, 2} and {5, 1, 1, 4} give {0, 0, 6, 5}.
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace lip
