// The generator's own random source: a fixed algorithm seeded from a recipe's name, so that every
// run on every machine draws the same sparkles, stars and sprinkles. std:: distributions are not
// used because their output differs between standard libraries.
#pragma once

#include <cstdint>
#include <string_view>

namespace lip::content {

// FNV-1a, 64 bit: seeds and recipe fingerprints.
constexpr uint64_t Fnv1a(std::string_view text, uint64_t seed = 1469598103934665603ull) {
  uint64_t h = seed;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  explicit Random(std::string_view name) : state_(Fnv1a(name)) {}

  // SplitMix64.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [0, n).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

}  // namespace lip::content
