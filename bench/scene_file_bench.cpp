// Scene loads and template copies happen between two frames of a running game: the goal for a
// scene file of about 1,500 nodes (read, parsed and built) and for a copy of a seven-layer level
// template from the cache (about 60 nodes, brought to life) is at most 20 ms each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_file.h"
#include "platform/services/services.h"

namespace lip {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stands in for a drawing component: a few plain fields and a reference, as most scene nodes have.
class BenchLayer : public Component {
 public:
  std::string label;
  int order = 0;
  float fill = 0;
  Color tint;
  Vec2 offset;
  Handle<Node> target;
  static void Describe(TypeBuilder<BenchLayer>& t) {
    t.Field("label", &BenchLayer::label);
    t.Field("order", &BenchLayer::order);
    t.Field("fill", &BenchLayer::fill);
    t.Field("tint", &BenchLayer::tint);
    t.Field("offset", &BenchLayer::offset);
    t.Field("target", &BenchLayer::target);
  }
};
LIP_COMPONENT(BenchLayer);

json Layer(const std::string& name, int order, const char* target) {
  return {{"name", name},
          {"position", {0.1 * order, -0.2 * order}},
          {"components",
           {{{"type", "BenchLayer"},
             {"label", name},
             {"order", order},
             {"fill", 0.8},
             {"tint", "#ffd1dc"},
             {"offset", {1, 2}},
             {"target", target}}}}};
}

// A content root in the temporary folder with both files, removed at exit.
struct BenchContent {
  fs::path root;
  BenchContent() {
    root = fs::temp_directory_path() / ("lip-bench-scenes-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "03 Level" / "sweet");

    // 1 root, 50 panels of 29 items: 1,501 nodes.
    json panels = json::array();
    for (int p = 0; p < 50; ++p) {
      json items = json::array();
      for (int i = 0; i < 29; ++i) items.push_back(Layer("Item " + std::to_string(i), i, "../../Panel 0"));
      panels.push_back({{"name", "Panel " + std::to_string(p)}, {"size", {600, 200}}, {"children", items}});
    }
    std::ofstream(root / "scenes" / "big.json")
        << json{{"nodes", {{{"name", "Root"}, {"children", panels}}}}}.dump(1);

    // The level shape: canvas with 20 interface nodes, seven layers of five nodes, the face last: 59 nodes.
    json canvas = json::array();
    for (int i = 0; i < 20; ++i) canvas.push_back(Layer("UI " + std::to_string(i), i, "/sweet 1 (3)"));
    json layers = json::array();
    for (int l = 0; l < 7; ++l) {
      json parts = json::array();
      for (const char* part : {"Mask", "Pattern", "Particles", "Glow"})
        parts.push_back(Layer(part, l, "../../../Canvas/UI 5"));
      json layer = Layer("Layer " + std::to_string(l + 1), l, "/sweet 1 (3)/Canvas");
      layer["children"] = parts;
      layers.push_back(layer);
    }
    layers.push_back(Layer("Face", 9, ".."));
    json level = {{"name", "sweet 1 (3)"},
                  {"children",
                   {{{"name", "Canvas"}, {"children", canvas}}, {{"name", "Design"}, {"children", layers}}}}};
    std::ofstream(root / "03 Level" / "sweet" / "sweet 1 (3).json") << json{{"nodes", {level}}}.dump(1);
    GetResources().SetRoot(root);
  }
  ~BenchContent() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

BenchContent& Content() {
  static BenchContent content;
  return content;
}

size_t CountNodes(const Node& n) {
  size_t count = 1;
  for (const auto& c : n.children()) count += CountNodes(*c);
  return count;
}

void BM_LoadSceneFile1500Nodes(benchmark::State& state) {
  Content();
  ConfigureLog({.toStderr = false});
  size_t nodes = 0;
  for (auto _ : state) {
    auto roots = LoadSceneFile("scenes/big");
    nodes = roots.empty() ? 0 : CountNodes(*roots[0]);
    benchmark::DoNotOptimize(roots);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LoadSceneFile1500Nodes)->Unit(benchmark::kMillisecond);

void BM_InstantiateLevelTemplateFromCache(benchmark::State& state) {
  Content();
  ConfigureLog({.toStderr = false});
  GetTemplates().Clear();
  Engine engine;
  size_t nodes = 0;
  for (auto _ : state) {
    const Node* prototype = GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (3)");
    Node* copy = engine.Instantiate(*prototype);
    state.PauseTiming();
    nodes = CountNodes(*copy);
    engine.Destroy(copy);
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_InstantiateLevelTemplateFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
