// Closing the sound device at exit: the mixer waits for two of its buffers to drain, so the
// headless (silent) device's short buffer makes every exit shorter.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>

#include "platform/sdl/sdl_audio.h"

namespace lip {
namespace {

void BM_SoundDeviceClose(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  for (auto _ : state) {
    state.PauseTiming();
    auto audio = SdlAudio::Open(static_cast<int>(state.range(0)));
    if (!audio) return state.SkipWithError("no dummy sound device");
    state.ResumeTiming();
    audio.reset();
  }
}
BENCHMARK(BM_SoundDeviceClose)->Arg(1024)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lip
