#include "platform/core/random.h"

#include <algorithm>
#include "platform/core/core_state.h"

namespace lip {
namespace {

// The stream (odd increment) is fixed; only the seed varies. 54 is the stream of the generator's
// reference demo, so its published outputs check this code.
constexpr uint64_t kIncrement = (54u << 1) | 1u;
constexpr uint64_t kMultiplier = 6364136223846793005ull;

}  // namespace

void Random::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Multiply-and-shift with rejection of the few low products that would favour some values.
  uint64_t m = uint64_t{Next()} * span;
  if (static_cast<uint32_t>(m) < span) {
    const uint32_t threshold = (0u - span) % span;
    while (static_cast<uint32_t>(m) < threshold) m = uint64_t{Next()} * span;
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::FloatInRange(uint32_t bits, float min, float max) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 (not 2^24) makes the top draw reach max.
  const uint32_t top = bits >> 8;
  if (top == 0xffffffu) return max;
  const double t = top / 16777215.0;
  const auto v = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Range(float min, float max) { return FloatInRange(Next(), min, max); }

Random& GameRandom() { return CoreShared().random; }

}  // namespace lip
