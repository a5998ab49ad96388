// Easing curves: pure functions of normalised time t in 0..1 that give 0 at t = 0 and 1 at t = 1.
// Back and elastic curves leave 0..1 in between (the overshoot is the point of them), so whatever
// applies an eased value must not clamp it.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace lip {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
  InElastic,
  OutElastic,
};

// The ease a tween gets when nobody names one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease {

// Overshoot of the back curves and amplitude of the elastic ones.
inline constexpr float kOvershoot = 1.70158f;

constexpr float Linear(float t) { return t; }
constexpr float InQuad(float t) { return t * t; }
constexpr float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
constexpr float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
constexpr float InCubic(float t) { return t * t * t; }
constexpr float OutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
constexpr float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }
inline float InSine(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
inline float OutSine(float t) { return t <= 0 ? 0 : std::sin(t * kPi / 2); }
inline float InOutSine(float t) { return t >= 1 ? 1 : 0.5f * (1 - std::cos(t * kPi)); }
constexpr float InBack(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
constexpr float OutBack(float t) {
  const float u = t - 1;
  return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
}
constexpr float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Amplitude a = 1.70158 and period p = 0.3 x duration, phase s = p / (2 pi) * asin(1 / a):
//   value = a * 2^(-10 t) * sin((t d - s) * 2 pi / p) + 1.
// The duration d scales p and s alike and so cancels; the curve is written for d = 1. With a > 1
// this swings wider than the textbook elastic curve (amplitude 1): that is the feel the game was
// tuned with. The ends are pinned because 2^-10 leaves a visible remainder at t = 1.
inline float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr double a = kOvershoot, p = 0.3, twoPi = 2 * 3.14159265358979323846;
  static const double s = p / twoPi * std::asin(1 / a);
  return static_cast<float>(a * std::exp2(-10.0 * t) * std::sin((t - s) * twoPi / p) + 1);
}
// The same curve played backwards: the wobble comes first.
inline float InElastic(float t) { return 1 - OutElastic(1 - t); }

}  // namespace ease

float Evaluate(Ease e, float t);

// Scene files name eases as the enumerators are spelled ("OutElastic"); an unknown name is nullopt.
std::optional<Ease> EaseByName(std::string_view name);
const char* EaseName(Ease e);

}  // namespace lip
