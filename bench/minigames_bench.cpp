// The mini-games' costs per frame:
//  - the shared stroke with the hard-edged stamp against the soft one, per stamp texel (the
//    pattern painter's hard brush must be no slower);
//  - one washing frame on a 512 x 512 sponge: the ray, the disc copy and the kept percentage
//    (goal: 0.5 ms), against rereading the whole texture for the percentage;
//  - the doodle board with 500 drawn segments and 30 candies: game logic and physics per frame
//    (goal: 2 ms median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "paint/doodle.h"
#include "paint/reveal_stroke.h"
#include "paint/wash.h"
#include "platform/core/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

// Strokes ---------------------------------------------------------------------------------------

std::shared_ptr<Texture> RoundStamp(bool hard) {
  std::vector<Rgba8> s(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      // Both stamps cover the same disc (the soft one at least 1/255 everywhere inside it), so
      // they paint the same texels and only the rule differs.
      const float a =
          hard ? (d < 1 ? 1.0f : 0.0f) : (d >= 1 ? 0 : std::max((1 - d) * (1 - d) * 0.35f, 1.0f / 255));
      s[y * 64 + x] = {255, 255, 255, ToByte(a)};
    }
  return Texture::FromTexels(64, 64, std::move(s));
}

std::shared_ptr<Texture> Pattern(int size) {
  std::vector<Rgba8> d(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      d[y * size + x] = {static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 128,
                         static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 255)};
  return Texture::FromTexels(size, size, std::move(d));
}

// Arguments: 0 the soft stamp, 1 the hard one; both in the pattern painter's mode (copy the
// source), so the stamp is the only difference. Items are the stamp texels that paint.
void BM_PatternStrokePerTexel(benchmark::State& state) {
  const bool hard = state.range(0) == 1;
  auto source = Pattern(512), stamp = RoundStamp(hard), mask = Texture::Create(512, 512);
  int64_t k = 0;
  for (auto _ : state) {
    Vec2 c{256 + 180 * std::sin(k * 0.37f) + 0.25f, 256 + 180 * std::cos(k * 0.23f) + 0.5f};
    ++k;
    auto r = RevealStroke({mask.get(), source.get(), stamp.get(), c, RevealMode::kFreeTexture, hard});
    benchmark::DoNotOptimize(r);
  }
  int64_t painting = 0;
  for (Rgba8 t : std::as_const(*stamp).texels()) painting += t.a != 0;
  state.SetItemsProcessed(state.iterations() * painting);
  state.SetLabel(hard ? "hard" : "soft");
}
BENCHMARK(BM_PatternStrokePerTexel)->Arg(0)->Arg(1);

// Washing -----------------------------------------------------------------------------------------

// A 2 x 2 unit sponge (a 24 x 24 cell grid like the generated one) and a nozzle wandering over it.
struct WashBoard {
  Engine engine;
  TextureReplacerScript* washer = nullptr;
  Node* carriage = nullptr;
  WashBoard() {
    Node* sponge = engine.CreateNode("1");
    sponge->AddComponent<MeshFilter>()->mesh = Mesh::Grid({2, 2}, 24, 24);
    auto* renderer = sponge->AddComponent<MeshRenderer>();
    sponge->AddComponent<MeshCollider>();
    carriage = engine.CreateNode("Carriage");
    carriage->SetPosition({0, 0, -5});
    carriage->AddChild("Pipe");
    washer = engine.CreateNode("Washer")->AddComponent<TextureReplacerScript>();
    washer->OriginalTexture = Pattern(512);
    washer->OriginalTextureCopy = Texture::Create(512, 512);
    washer->CleanTexture =
        Texture::FromTexels(512, 512, std::vector<Rgba8>(512 * 512, Rgba8{250, 240, 245, 255}));
    washer->mappingTexture = washer->CleanTexture;
    washer->MeshRenderers = {renderer};
    washer->Pipe = carriage->child(0);
    engine.RunFrames(1);
    washer->SetEnabled(false);  // the benchmark steps it by hand
  }
  void Aim(int64_t k) { carriage->SetPosition({0.9f * std::sin(k * 0.37f), 0.9f * std::cos(k * 0.23f), -5}); }
};

// One washing frame through the component: the ray, the disc copy with the tally, the upload
// mark, and the percentage read for the label.
void BM_WashFrame512(benchmark::State& state) {
  WashBoard b;
  int64_t k = 0;
  for (auto _ : state) {
    if (k % 2000 == 0) b.washer->OriginalTextureCopy->SetPixels32(b.washer->OriginalTexture->GetPixels32());
    b.Aim(k++);
    b.washer->SwapTexture();
    benchmark::DoNotOptimize(b.washer->tally().percentage());
  }
}
BENCHMARK(BM_WashFrame512)->Unit(benchmark::kMicrosecond);

// The same disc copy with the percentage measured by rereading both textures, as a full count.
void BM_WashFrame512FullRecount(benchmark::State& state) {
  WashBoard b;
  Texture& work = *b.washer->OriginalTextureCopy;
  int64_t k = 0;
  for (auto _ : state) {
    TextureReplacerScript::DrawCircle(work, *b.washer->mappingTexture,
                                      static_cast<int>(256 + 200 * std::sin(k * 0.37f)),
                                      static_cast<int>(256 + 200 * std::cos(k * 0.23f)), 25);
    ++k;
    benchmark::DoNotOptimize(
        TextureReplacerScript::CalculateWashingPercentage(work, *b.washer->CleanTexture));
  }
}
BENCHMARK(BM_WashFrame512FullRecount)->Unit(benchmark::kMicrosecond);

// The doodle board ---------------------------------------------------------------------------------

// 500 segments drawn through the line component (a slanted peg field over the board), then 30
// candies falling through them. Each iteration is one engine frame (game logic and physics; no
// drawing). The median frame is reported as a counter.
void BM_DoodleFrame500Segments30Candies(benchmark::State& state) {
  Screen::SetSize(720, 1280);
  Engine engine;
  Node* cam = engine.CreateNode("Main Camera");
  cam->AddComponent<Camera>();
  cam->SetLocalPosition({0, 0, -10});
  Node* board = engine.CreateNode("Lines");
  auto* lines = board->AddComponent<DrawPhysicsLine>();
  Input& input = engine.Module<Input>();
  auto pixel = [](float x, float y) { return Vec2{360 + x * 100, 640 + y * 100}; };
  for (int i = 0; i < 500; ++i) {
    const float x = -3.0f + static_cast<float>(i % 20) * 0.31f,
                y = -5.5f + static_cast<float>(i / 20) * 0.42f;
    const float slope = (i / 20) % 2 ? 0.12f : -0.12f;
    input.FingerDown(0, pixel(x, y));
    engine.RunFrames(1);
    input.FingerUp(0, pixel(x + 0.22f, y + slope));
    engine.RunFrames(1);
  }
  Node* candyRoot = board->AddChild("Candies");
  auto* candies = candyRoot->AddComponent<CandyFall>();
  candies->count = 30;
  candies->interval = 0.05f;
  candies->spawnY = 5.8f;
  candies->spawnHalfWidth = 2.8f;
  engine.RunFrames(120);  // every candy in play
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrames(1);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
  state.counters["segments"] = static_cast<double>(lines->lineCount());
  state.counters["candies"] = static_cast<double>(candies->bodies().size());
}
BENCHMARK(BM_DoodleFrame500Segments30Candies)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
}  // namespace lip
