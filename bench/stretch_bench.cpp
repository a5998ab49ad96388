// A backdrop made for a 720-wide screen stretched to a 1080-wide one (720x1680 to 1080x2520): the
// engine's bilinear stretch against SDL's linear stretch of the same texels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/stretch.h"

namespace lip {
namespace {

// Both benchmarks fill a source from the same generator and write into a destination allocated
// beforehand, so the timed loop holds only the stretch, and the item rate counts destination
// texels.
constexpr int kSw = 720, kSh = 1680, kW = 1080, kH = 2520;

std::vector<uint32_t> Backdrop() {
  std::vector<uint32_t> texels(static_cast<size_t>(kSw) * kSh);
  uint32_t seed = 1;
  // The fixed start value gives both benchmarks identical texels. The opaque alpha is OR-ed in
  // after seed is stored, so the unsigned, wrapping sequence runs on unmasked.
  for (uint32_t& t : texels) t = (seed = seed * 1664525u + 1013904223u) | 0xff000000u;
  return texels;
}

void BM_StretchBackdrop(benchmark::State& state) {
  std::vector<uint32_t> src = Backdrop(), dst(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    StretchBilinear(src.data(), kSw, kSh, kSw, dst.data(), kW, kH, kW);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchBackdrop)->Unit(benchmark::kMillisecond);

void BM_StretchBackdropSdl(benchmark::State& state) {
  std::vector<uint32_t> src = Backdrop(), dst(static_cast<size_t>(kW) * kH);
  // The surfaces borrow the vectors' memory without copying it, so src and dst must outlive them.
  // SDL takes the pitch in bytes: 720 * 4 = 2880 for the source.
  SDL_Surface* a =
      SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kSw, kSh, 32, kSw * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b =
      SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!a || !b) state.SkipWithError("no surfaces");
  for (auto _ : state) {
    if (!a || !b) break;
    SDL_SoftStretchLinear(a, nullptr, b, nullptr);
    benchmark::DoNotOptimize(dst.data());
  }
  // Reached after a failed creation too: SDL_FreeSurface ignores null, so whichever surface was
  // made is still released.
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchBackdropSdl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
