// The engine's one seeded random generator. A small fixed algorithm (PCG32, XSH-RR output) and our own
// range mappings, so a seed gives the same numbers with every compiler and standard library (the
// standard distributions differ from one library to the next).
#pragma once

#include <cstdint>

namespace lip {

class Random {
 public:
  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(uint64_t seed);

  // The next raw 32-bit draw.
  uint32_t Next();

  // An integer in [min, max): max is excluded; min when max <= min. Unbiased over the whole int range.
  int Range(int min, int max);
  // A float in [min, max], both ends included (also when max < min, between the two).
  float Range(float min, float max);

  // The mapping Range(float, float) applies to one draw: bits 0 give min, all bits set give max.
  static float FloatInRange(uint32_t bits, float min, float max);

  static constexpr uint64_t kDefaultSeed = 0x6c69707374756469ull;

 private:
  uint64_t state_ = 0;
};

// The generator all game logic draws from. It starts with the default seed so a headless run repeats;
// the program seeds it once at start.
Random& GameRandom();

}  // namespace lip
