// One frame of a full celebration effect: simulating and building the quads of 1000 live
// particles (the default cap). The goal is at most 0.5 ms, a small share of a 60 Hz frame on a
// phone, since several effects may burst at once.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"

namespace lip {
namespace {

void BM_ParticlesFrame(benchmark::State& state) {
  Screen::SetSize(720, 1280);
  Engine engine;
  Camera* camera = engine.CreateNode("Main Camera")->AddComponent<Camera>();
  Node* n = engine.CreateNode("celebration");
  n->SetActive(false);
  auto* p = n->AddComponent<ParticleSystem>();
  p->shape = ParticleShape::kCircle;
  p->startLifetime = {1e6f, 1e6f};  // every particle stays for the whole run
  p->startSpeed = {0.5f, 2};
  p->gravity = 0.1f;
  p->rateOverTime = 0;
  n->SetActive(true);
  p->Emit(static_cast<int>(state.range(0)));

  DrawList list;
  DrawContext ctx;
  ctx.list = &list;
  ctx.camera = camera;
  for (auto _ : state) {
    list.Clear();
    p->Simulate(1.0f / 60);
    p->BuildDraw(ctx);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlesFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lip
