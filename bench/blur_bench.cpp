// The dialog background blur over a whole 720 x 1280 screen, and over a 1080 x 2400 one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/render/blur.h"

namespace lip {
namespace {

void BM_BoxBlurScreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h), scratch;
  uint32_t x = 12345;
  for (uint32_t& p : pixels) p = x = x * 1664525u + 1013904223u;
  for (auto _ : state) {
    BoxBlur(pixels, w, h, 8, scratch);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_BoxBlurScreen)->Args({720, 1280})->Args({1080, 2400})->Unit(benchmark::kMillisecond);

// What the drawer does for a whole screen: the blur at the screen's reduced resolution.
void BM_ReducedBlurScreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h), scratch;
  uint32_t x = 12345;
  for (uint32_t& p : pixels) p = x = x * 1664525u + 1013904223u;
  for (auto _ : state) {
    ReducedBoxBlur(pixels, w, h, 8, BlurFactorFor(w, h), scratch);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["factor"] = BlurFactorFor(w, h);
}
BENCHMARK(BM_ReducedBlurScreen)->Args({720, 1280})->Args({1080, 2400})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
