/*
 * Checks rounding, the byte form of colour channels and quaternion rotation, mostly at ties, range
 * ends and angle wrap-around.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace lip {
namespace {

TEST(Rounding, HalfToEven) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {3.51f, 4}})
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, ByteStoreClampsAndRoundsHalfToEven) {
  EXPECT_EQ(ToByte(1.7f), 255);
  EXPECT_EQ(ToByte(-0.2f), 0);
  EXPECT_EQ(ToByte(0.5f), 128);  // 127.5 rounds to the even 128
  EXPECT_EQ(ToByte(FromByte(77)), 77);
}

TEST(Rotation, EulerRoundTripAndNlerpShorterWay) {
  Quat q = Quat::Euler({10, 20, 30});
  Vec3 e = q.ToEuler();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // From 350 to 10 degrees the shorter way passes 0, not 180.
  Quat mid = Nlerp(Quat::FromZ(350), Quat::FromZ(10), 0.5f);
  float z = mid.ZDegrees();
  // Angles wrap at 360, so a tiny error below 0 reads as almost 360; both ends count as 0.
  EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
  // The factor 7 is held at 1, giving the end rotation.
  EXPECT_NEAR(Nlerp(Quat::FromZ(0), Quat::FromZ(90), 7.0f).ZDegrees(), 90.0f, 1e-3);
}

}  // namespace
}  // namespace lip
