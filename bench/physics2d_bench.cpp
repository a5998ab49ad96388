// A 2D point query among 200 colliders: the goal is at most 1 microsecond, since every painter
// and drag helper asks one per touch per frame.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"

namespace lip {
namespace {

// 200 colliders, boxes and circles, two levels below a scene root, over a 7.2 x 12.8 view.
struct Board {
  Engine engine;
  Node* brush = nullptr;
  std::vector<Vec2> probes;
  Board() {
    Node* root = engine.CreateNode("root");
    for (int i = 0; i < 200; ++i) {
      Node* group = root->AddChild("group");
      Node* n = group->AddChild("item");
      n->SetLocalPosition({-3.2f + (i % 10) * 0.7f, -6 + (i / 10) * 0.6f, 0});
      n->SetLocalRotation(Quat::FromZ(static_cast<float>(i * 7 % 90)));
      if (i % 2)
        n->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.4f});
      else
        n->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
      if (i == 199) brush = n;
    }
    for (int i = 0; i < 64; ++i)
      probes.push_back({-3.5f + (i * 37 % 71) * 0.1f, -6.2f + (i * 53 % 127) * 0.1f});
    Physics2D::OverlapPoint({0, 0});  // first sync
  }
};

void BM_OverlapPointAmong200(benchmark::State& state) {
  Board b;
  size_t i = 0, found = 0;
  for (auto _ : state) {
    Collider2D* c = Physics2D::OverlapPoint(b.probes[i++ % b.probes.size()]);
    found += c != nullptr;
    benchmark::DoNotOptimize(c);
  }
  state.counters["hit ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPointAmong200)->Unit(benchmark::kNanosecond);

// The painting frame: the brush moved since the last query, so the colliders are brought up to date
// first (only the brush's shape is rebuilt; the others see that their chain did not change).
void BM_OverlapPointAmong200AfterTheBrushMoved(benchmark::State& state) {
  Board b;
  size_t i = 0;
  for (auto _ : state) {
    Vec2 p = b.probes[i++ % b.probes.size()];
    b.brush->SetPosition({p.x, p.y, 0});
    benchmark::DoNotOptimize(Physics2D::OverlapPoint(p));
  }
}
BENCHMARK(BM_OverlapPointAmong200AfterTheBrushMoved)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace lip
