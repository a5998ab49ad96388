// Small value types of the engine: vectors, rotations, colours, rectangles, and the rounding
// and interpolation rules every part of the game shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lip {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline float Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// A rotation as a unit quaternion (x, y, z, w).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;

  static Quat AxisAngle(Vec3 axis, float degrees);
  // Rotation about the view axis (z), in degrees, counter-clockwise seen from the camera.
  static Quat FromZ(float degrees) { return AxisAngle({0, 0, 1}, degrees); }
  // Euler angles in degrees, applied z, then x, then y (the usual order of 2D/3D engines).
  static Quat Euler(Vec3 degrees);
  Vec3 ToEuler() const;  // degrees, each in [0, 360)
  float ZDegrees() const { return ToEuler().z; }
};

Quat operator*(Quat a, Quat b);
Vec3 Rotate(Quat q, Vec3 v);
Quat Inverse(Quat q);
// Normalised lerp: t clamped to 0..1, the shorter way, renormalised.
Quat Nlerp(Quat a, Quat b, float t);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
// A tint on a tint: channel by channel.
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// A rectangle by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool Overlaps(const Rect& o) const {
    return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
  }
};

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const IntRect&) const = default;
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
};
// The smallest rectangle holding both (an empty one is ignored).
IntRect Union(IntRect a, IntRect b);

constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// The 8-bit store of one channel: round(clamp01(c) * 255), half to even.
inline uint8_t ToByte(float c) { return static_cast<uint8_t>(std::nearbyint(Clamp01(c) * 255.0f)); }
constexpr float FromByte(uint8_t b) { return static_cast<float>(b) / 255.0f; }
inline Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
constexpr Color ToColor(Rgba8 c) { return {FromByte(c.r), FromByte(c.g), FromByte(c.b), FromByte(c.a)}; }

}  // namespace lip
