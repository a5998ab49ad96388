/*
 * Checks a seeded random generator and the two ways its 32-bit numbers become values in a range.
 * Pinned sequences for seed 42 guard replay, long loops of draws guard bounds and evenness, and
 * FloatInRange is fed chosen bits so that its ends are hit without waiting for a rare draw. Draws
 * advance the generator, so the order of calls inside a test is part of what it expects.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace lip {
namespace {

TEST(Random, MatchesTheGeneratorsPublishedReferenceOutput) {
  Random r(42);
  for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(r.Next(), expected);
}

// Recorded runs replay only while the range mappings stay as they are.
TEST(Random, RangesOfASeedArePinned) {
  // One generator serves both loops and each value uses up one number: 0xa15c02b7 is 0.630 of 2^32
  // and gives 63; the sixth, 0xcbed606e, is 0.7966 of it and gives -1 + 2 * 0.7966 = 0.593.
  Random r(42);
  for (int expected : {63, 48, 72, 51, 74}) EXPECT_EQ(r.Range(0, 100), expected);
  for (float expected : {0.593181729f, 0.498249501f, 0.00927728508f}) EXPECT_EQ(r.Range(-1.f, 1.f), expected);
}

TEST(Random, ASeedRepeatsItsNumbersAndReseedingStartsOver) {
  Random a(7), b(7), c(8);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(a.Range(0, 1000));
  for (int v : first) EXPECT_EQ(b.Range(0, 1000), v);
  int same = 0;
  for (int v : first) same += c.Range(0, 1000) == v;
  EXPECT_LT(same, 5) << "another seed gives other numbers";
  a.Seed(7);
  for (int v : first) EXPECT_EQ(a.Range(0, 1000), v);
}

TEST(Random, IntegerRangeExcludesMaxAndGivesMinWhenEmpty) {
  struct Case {
    int min, max;
  };
  Random r(1);
  // INT_MIN to INT_MAX is 4294967295 wide, more than an int can hold, so a width computed as int
  // would overflow.
  for (Case c :
       {Case{0, 1}, {-3, 4}, {10, 12}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 1, INT_MAX}}) {
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
    }
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, -2), 5);
  EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntegerRangeIsEvenAcrossItsValues) {
  Random r(99);
  std::map<int, int> counts;
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) ++counts[r.Range(-3, 4)];
  // A value never drawn has no map entry, so the loop below would miss it; the size check catches
  // that.
  ASSERT_EQ(counts.size(), 7u);
  for (auto [value, n] : counts) EXPECT_NEAR(n, draws / 7, draws / 7 / 20) << value;  // within 5 %
}

TEST(Random, FloatRangeReachesBothEnds) {
  struct Case {
    uint32_t bits;
    float min, max, expected;
  };
  for (Case c : {Case{0, -2.5f, 7.f, -2.5f},
                 {0xffffffffu, -2.5f, 7.f, 7.f},
                 {0xffffff00u, 0.1f, 0.3f, 0.3f},
                 {0x000000ffu, 0.1f, 0.3f, 0.1f},  // the low bits do not count
                 {0x80000000u, 0.f, 2.f, 1.f},
                 {0xffffffffu, 3.f, 1.f, 1.f},  // reversed: still between the two
                 {0, 3.f, 1.f, 3.f}})
    EXPECT_FLOAT_EQ(Random::FloatInRange(c.bits, c.min, c.max), c.expected) << std::hex << c.bits;
  Random r(3);
  EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
  for (int i = 0; i < 5000; ++i) {
    float v = r.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
  }
}

TEST(Random, GameRandomIsOneSeedableGenerator) {
  GameRandom().Seed(5);
  // With a range this wide, two equal numbers by chance are very unlikely.
  int first = GameRandom().Range(0, 1 << 30);
  GameRandom().Seed(5);
  EXPECT_EQ(GameRandom().Range(0, 1 << 30), first);
  EXPECT_EQ(&GameRandom(), &GameRandom());
}

}  // namespace
}  // namespace lip
