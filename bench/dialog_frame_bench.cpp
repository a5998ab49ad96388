// What a dialog costs the software drawer in a frame where something behind it moves (a
// celebration's particles under the photo frame): the scene behind drawn, the dialog's shade
// blended over the whole screen, the background read back and blurred, then the panel. Against
// the same frame with nothing moving, where the kept blur is drawn and nothing behind it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/sdl/sdl_front_end.h"

namespace lip {
namespace {

DrawItem Picture(const std::shared_ptr<Texture>& texture, Rect r, Color c = {1, 1, 1, 1}) {
  DrawItem item;
  item.kind = DrawKind::kQuad;
  item.texture = texture;
  item.color = c;
  item.corners[0] = {r.x, r.y};
  item.corners[1] = {r.xMax(), r.y};
  item.corners[2] = {r.xMax(), r.yMax()};
  item.corners[3] = {r.x, r.yMax()};
  return item;
}

std::shared_ptr<Texture> Noise(int w, int h, bool holes) {
  std::vector<Rgba8> texels(static_cast<size_t>(w) * h);
  uint32_t seed = 3;
  for (Rgba8& t : texels) {
    seed = seed * 1664525u + 1013904223u;
    t = {static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 24),
         static_cast<uint8_t>(holes && (seed & 3) == 0 ? 0 : 255)};
  }
  return Texture::FromTexels(w, h, std::move(texels), "noise");
}

void BM_DialogFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool moving = state.range(2) != 0;
  FrontEndConfig config;
  config.headless = true;
  config.sound = false;
  config.width = w;
  config.height = h;
  std::unique_ptr<FrontEnd> frontEnd = CreateSdlFrontEnd(config);
  if (!frontEnd) return state.SkipWithError("no headless front end");
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  auto scene = Noise(w / 2, h / 2, false), sparkle = Noise(48, 48, true), panel = Noise(w * 3 / 4, w, true);
  DrawList list;
  list.clearColor = {0, 0, 0, 1};
  list.items.push_back(Picture(scene, {0, 0, fw, fh}));
  for (int i = 0; i < 8; ++i) list.items.push_back(Picture(sparkle, {fw * i / 9, fh / 2, 48, 48}));
  DrawItem shade;
  shade.kind = DrawKind::kQuad;
  shade.color = {0.1f, 0.05f, 0.1f, 0.45f};
  shade.corners[0] = {0, 0};
  shade.corners[1] = {fw, 0};
  shade.corners[2] = {fw, fh};
  shade.corners[3] = {0, fh};
  list.items.push_back(shade);
  DrawItem blur;
  blur.kind = DrawKind::kBlur;
  blur.rect = {0, 0, fw, fh};
  blur.blurRadius = 8;
  list.items.push_back(blur);
  list.items.push_back(Picture(panel, {fw / 8, fh / 4, fw * 3 / 4, fw}));
  int step = 0;
  for (auto _ : state) {
    if (moving)
      for (int i = 1; i <= 8; ++i)
        for (Vec2& c : list.items[static_cast<size_t>(i)].corners) c.y += (step % 2 ? 3.0f : -3.0f);
    frontEnd->Draw(list);
    ++step;
  }
}
BENCHMARK(BM_DialogFrame)
    ->Args({720, 1280, 1})
    ->Args({1080, 2400, 1})
    ->Args({1080, 2400, 0})
    ->ArgNames({"w", "h", "moving"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
