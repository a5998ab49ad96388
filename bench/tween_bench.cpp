// Timed work of one frame. Goal: 1,000 scheduled calls, 1,000 running routines and 1,000 running
// tweens together take at most 0.5 ms of a frame (a coin run, a carousel and the hints all at once
// leave the painting most of the 16 ms).
#include <benchmark/benchmark.h>

#include "platform/anim/tween.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace lip {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Re-arms itself for the next frame's call pass, so exactly one call is due every frame.
class Ticker : public Component {
 public:
  int ticks = 0;
  static void Describe(TypeBuilder<Ticker>& t) { t.Op("Tick", &Ticker::Tick); }
  void Tick() {
    ++ticks;
    Invoke("Tick", 0);
  }
};
LIP_COMPONENT(Ticker);

Routine EveryFrame(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

void AddTweens(Engine& engine, int count) {
  Tweens& tweens = engine.Module<Tweens>();
  for (int i = 0; i < count; ++i) {
    Node* n = engine.CreateNode("t" + std::to_string(i));
    tweens.LocalMoveX(n, 1 + i % 7, 1.0f + (i % 5) * 0.1f,
                      {.ease = Ease::OutElastic, .loops = -1, .loopType = LoopType::kYoyo});
  }
}

void BM_TweensFrame(benchmark::State& state) {
  Engine engine;
  AddTweens(engine, 1000);
  engine.Frame(kDt);
  for (auto _ : state) engine.Frame(kDt);
  if (engine.Module<Tweens>().count() != 1000) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_TweensFrame)->Unit(benchmark::kMicrosecond);

void BM_TimedWorkFrame(benchmark::State& state) {
  Engine engine;
  int resumed = 0;
  for (int i = 0; i < 1000; ++i) {
    Node* n = engine.CreateNode("c" + std::to_string(i));
    n->AddComponent<Ticker>()->Invoke("Tick", 0);
    n->AddComponent<Ticker>()->StartRoutine(EveryFrame(&resumed));
  }
  AddTweens(engine, 1000);
  engine.Frame(kDt);
  for (auto _ : state) engine.Frame(kDt);
  if (engine.pendingCallCount() != 1000 || engine.runningRoutineCount() != 1000 ||
      engine.Module<Tweens>().count() != 1000)
    state.SkipWithError("timed work ended early");
}
BENCHMARK(BM_TimedWorkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lip
