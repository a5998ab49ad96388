// The game's own content, as a player meets it: the largest scene (the four level grids) loaded
// from disk, and the longest level template (seven layers) put into the play scene, first with
// its pictures still to decode and then with them cached. Goal: at most 20 ms each, pictures
// decoded once. Needs the build's content (the `content` and `level_templates` targets).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/pref_store.h"
#include "platform/render/screen.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"
#include "platform/services/services.h"

namespace lip {
namespace {

void UseBuiltContent() {
  ConfigureLog({.toStderr = false});
  Screen::SetSize(720, 1280);
  GetResources().SetRoot(std::string(LIP_BINARY_DIR) + "/content");
  SetPrefs(PrefStore::OpenInMemory());
}

void BM_LoadLargestScene(benchmark::State& state) {
  UseBuiltContent();
  Engine engine;
  engine.SetSceneCatalog(ContentSceneCatalog::Load());
  if (!engine.LoadSceneNow("04 ScreenSelection 1")) return state.SkipWithError("no built content");
  for (auto _ : state) {
    state.PauseTiming();
    GetTemplates().Clear();  // the grid's previews read the level templates: from disk each time
    state.ResumeTiming();
    engine.LoadSceneNow("04 ScreenSelection 1");
  }
}
BENCHMARK(BM_LoadLargestScene)->Unit(benchmark::kMillisecond);

// The template read and built, its pictures decoded, then copied into the scene.
void BM_SevenLayerTemplateFirstTime(benchmark::State& state) {
  UseBuiltContent();
  Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    GetTemplates().Clear();
    GetResources().ClearCache();
    state.ResumeTiming();
    const Node* prototype = GetTemplates().LoadTemplate("03 Level/Special/Special 1 (21)");
    if (!prototype) return state.SkipWithError("no built content");
    Node* copy = engine.Instantiate(*prototype);
    state.PauseTiming();
    engine.Destroy(copy);
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SevenLayerTemplateFirstTime)->Unit(benchmark::kMillisecond);

void BM_SevenLayerTemplateCached(benchmark::State& state) {
  UseBuiltContent();
  Engine engine;
  if (!GetTemplates().LoadTemplate("03 Level/Special/Special 1 (21)"))
    return state.SkipWithError("no built content");
  for (auto _ : state) {
    Node* copy = engine.Instantiate(*GetTemplates().LoadTemplate("03 Level/Special/Special 1 (21)"));
    state.PauseTiming();
    engine.Destroy(copy);
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SevenLayerTemplateCached)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
