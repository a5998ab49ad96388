// The engine's own cost of a frame in an idle scene. Goal: 2,000 nodes with 4,000 components, a
// median of at most 0.2 ms per frame when nothing in them has work to do.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace lip {
namespace {

// A component with a frame step that does nothing, as most of a menu's components do.
class Idle : public Component {
 public:
  static void Describe(TypeBuilder<Idle>&) {}

 protected:
  void OnFrame() override {}
};
LIP_COMPONENT(Idle);

void BM_IdleSceneFrame(benchmark::State& state) {
  Engine engine;
  // Trees of 20 nodes under 100 roots, as a scene of panels and buttons is shaped.
  for (int r = 0; r < 100; ++r) {
    Node* root = engine.CreateNode("panel" + std::to_string(r));
    Node* parent = root;
    for (int i = 0; i < 20; ++i) {
      Node* n = i == 0 ? root : parent->AddChild("item" + std::to_string(i));
      n->AddComponent<Idle>();
      n->AddComponent<SpriteRenderer>();  // no picture: draws nothing
      if (i % 5 == 4) parent = n;
    }
  }
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["nodes"] = 2000;
  state.counters["components"] = 4000;
}
BENCHMARK(BM_IdleSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lip
