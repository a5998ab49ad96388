// Easing curves: their ends, the default, the game's wide elastic swing, and names in scene files.
#include "platform/anim/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lip {
namespace {

// Samples the easing curves through Evaluate and compares them with exact ends, known values and a
// separately written elastic formula. The tests of ends and of names both walk this table, so a
// curve left out of it escapes them. The shape tests pick their curves themselves.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                         Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                         Ease::OutBounce, Ease::InElastic, Ease::OutElastic};

// Usable where a constant is needed.
static_assert(ease::OutQuad(0.5f) == 0.75f);
// Exact comparison works here because 0.5 and 0.75 have exact binary forms.
static_assert(ease::InOutCubic(0.5f) == 0.5f);

// The ends are compared without tolerance. The bare elastic formula would miss: at t = 1 it gives
// about 1.0017, since its decay is only down to 1/1024.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
  }
}

TEST(EaseTest, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, t), 1 - (1 - t) * (1 - t));
}

TEST(EaseTest, CurvesAtTheirMiddle) {
  struct Case {
    Ease ease;
    float t, value;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-6f) << EaseName(c.ease);
}

// The two curves mirror each other, so the peak above 1 and the dip below 0 are equally large.
TEST(EaseTest, BackCurvesOvershootAndComeBack) {
  float peak = 0, dip = 0;
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);  // the usual 10 % overshoot of s = 1.70158
  EXPECT_NEAR(dip, -0.1f, 0.01f);
}

// The curve as the game was tuned: written out with a duration, a = 1.70158, p = 0.3 d.
double TunedOutElastic(double t, double d) {
  const double a = 1.70158, p = 0.3 * d, twoPi = 2 * 3.14159265358979323846;
  // This shift makes the sine equal -1/a at t = 0, so the curve starts at 0. Both p and s scale
  // with d, so d cancels out of the result.
  const double s = p / twoPi * std::asin(1 / a);
  return a * std::exp2(-10 * t) * std::sin((t * d - s) * twoPi / p) + 1;
}

TEST(EaseTest, OutElasticIsTheTunedCurveForAnyDuration) {
  for (double d : {0.5, 1.0, 1.5})
    for (double t : {0.02, 0.1, 0.2, 0.35, 0.5, 0.8, 0.99})
      EXPECT_NEAR(Evaluate(Ease::OutElastic, static_cast<float>(t)), TunedOutElastic(t, d), 1e-5)
          << t << " " << d;
}

// At t = 0.105 the sine reaches 1, and the value is about 1 + 1.70158 * 0.483 = 1.82.
TEST(EaseTest, OutElasticSwingsWiderThanTheTextbookCurve) {
  float peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutElastic, i / 1000.0f));
  // The textbook curve (amplitude 1, p = 0.3) peaks near 1.37.
  EXPECT_GT(peak, 1.5f);
}

// Names are case-sensitive, and an unknown one gives nullopt instead of the default curve.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease e : kAll) EXPECT_EQ(EaseByName(EaseName(e)), e);
  EXPECT_EQ(EaseByName("outElastic"), std::nullopt);
  EXPECT_EQ(EaseByName(""), std::nullopt);
}

}  // namespace
}  // namespace lip
