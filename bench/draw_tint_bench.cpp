// What a fade costs the software drawer per frame: a dialog panel (600 x 760, as the game's)
// drawn at 720 x 1280 with a new alpha every frame (each a tinted copy baked), against the same
// panel held at one alpha (its kept copy drawn): the difference is the bake.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/sdl/sdl_front_end.h"

namespace lip {
namespace {

void BM_DrawFadeFrame(benchmark::State& state) {
  const bool fading = state.range(0) != 0;
  FrontEndConfig config;
  config.headless = true;
  config.sound = false;
  std::unique_ptr<FrontEnd> frontEnd = CreateSdlFrontEnd(config);
  if (!frontEnd) return state.SkipWithError("no headless front end");
  const int w = 600, h = 760;
  std::vector<Rgba8> texels(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < texels.size(); ++i)
    texels[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 200,
                 static_cast<uint8_t>(i % 7 ? 255 : 90)};
  DrawList list;
  list.clearColor = {0, 0, 0, 1};
  DrawItem panel;
  panel.kind = DrawKind::kQuad;
  panel.texture = Texture::FromTexels(w, h, std::move(texels), "panel");
  const Rect r{60, 260, static_cast<float>(w), static_cast<float>(h)};
  panel.corners[0] = {r.x, r.y};
  panel.corners[1] = {r.xMax(), r.y};
  panel.corners[2] = {r.xMax(), r.yMax()};
  panel.corners[3] = {r.x, r.yMax()};
  list.items = {panel};
  // A 20-frame fade, over and over (each pass on a new picture, so no alpha is seen before).
  constexpr int kSteps = 20;
  auto frame = [&](int step) {
    list.items[0].color = {1, 1, 1, fading ? static_cast<float>(step % kSteps + 1) / (kSteps + 1) : 0.5f};
    frontEnd->Draw(list);
  };
  frame(0);
  const uint64_t baked = frontEnd->stats().tintsBaked;
  int step = 0;
  for (auto _ : state) {
    if (fading && step % kSteps == 0) {
      state.PauseTiming();
      list.items[0].texture = Texture::FromTexels(
          w, h,
          std::vector<Rgba8>(list.items[0].texture->texels().begin(), list.items[0].texture->texels().end()),
          "panel");
      state.ResumeTiming();
    }
    frame(step++);
  }
  state.counters["bakesPerFrame"] = static_cast<double>(frontEnd->stats().tintsBaked - baked) / step;
}
BENCHMARK(BM_DrawFadeFrame)->Arg(1)->Arg(0)->ArgName("fading")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
