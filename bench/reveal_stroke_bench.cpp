// The reveal stroke: a 64 x 64 soft stamp on a 512 x 512 design mask. The fast stroke against
// the literal one and against a plain word loop over the same arrays (the floor any stroke can
// reach).
#include <benchmark/benchmark.h>

#include <cmath>

#include <memory>

#include "paint/brush_stamp.h"
#include "paint/color_appear.h"
#include "paint/reveal_stroke.h"
#include "platform/core/engine.h"
#include "platform/core/wide_clones.h"
#include "platform/render/sprite_renderer.h"

namespace lip {
namespace {

struct Fixture {
  std::shared_ptr<Texture> design, stamp, mask;
  Fixture() {
    std::vector<Rgba8> d(512 * 512);
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x)
        d[y * 512 + x] = {static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 128,
                          static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 255)};
    design = Texture::FromTexels(512, 512, std::move(d));
    std::vector<Rgba8> s(64 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
        float a = r >= 1 ? 0 : (1 - r) * (1 - r);
        s[y * 64 + x] = {255, 255, 255, ToByte(a * 0.35f)};
      }
    stamp = Texture::FromTexels(64, 64, std::move(s));
    mask = Texture::Create(512, 512);
  }
  // Strokes wander over the mask so that texels keep building up and some reach full opacity.
  Vec2 Centre(int64_t k) const {
    return {256 + 180 * std::sin(k * 0.37f) + 0.25f, 256 + 180 * std::cos(k * 0.23f) + 0.5f};
  }
};

void BM_RevealStroke(benchmark::State& state) {
  Fixture f;
  int64_t k = 0;
  for (auto _ : state) {
    if (k % 400 == 0) f.mask->SetPixels32(std::vector<Rgba8>(512 * 512));
    auto r = RevealStroke({f.mask.get(), f.design.get(), f.stamp.get(), f.Centre(k++), RevealMode::kDesign});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RevealStroke);

void BM_RevealStrokeLiteral(benchmark::State& state) {
  Fixture f;
  int64_t k = 0;
  for (auto _ : state) {
    if (k % 400 == 0) f.mask->SetPixels32(std::vector<Rgba8>(512 * 512));
    auto r = RevealStrokeLiteral(
        {f.mask.get(), f.design.get(), f.stamp.get(), f.Centre(k++), RevealMode::kDesign});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RevealStrokeLiteral);

// Free style's brush sizes: the same stroke with the brush's stamp sized 0.6, 1 and 1.6 times
// (38, 64 and 102 texels across), and the blush's largest dab (1.8 x 1.6 times: 184 texels).
void BM_RevealStrokeSized(benchmark::State& state) {
  Fixture f;
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  const auto stamp = SizedStamp(*f.stamp, {scale, scale}, 1);
  int64_t k = 0;
  for (auto _ : state) {
    if (k % 400 == 0) f.mask->SetPixels32(std::vector<Rgba8>(512 * 512));
    auto r =
        RevealStroke({f.mask.get(), f.design.get(), stamp.get(), f.Centre(k++), RevealMode::kFreeColour});
    benchmark::DoNotOptimize(r);
  }
  state.counters["stamp_texels"] = stamp->width();
}
BENCHMARK(BM_RevealStrokeSized)->Arg(60)->Arg(100)->Arg(160)->Arg(288);

// The floor any stroke can reach: the same four streams (the stamp and the design read, the mask
// read and written) over the stamp's footprint, as 32-bit words with one plain operation each,
// built for AVX2 as the stroke is.
LIP_AVX2_CLONES void PlainWordRows(const uint32_t* __restrict stamp, const uint32_t* __restrict design,
                                   uint32_t* __restrict mask, int x0, int y0) {
  for (int j = 0; j < 64; ++j) {
    const uint32_t* s = stamp + j * 64;
    const uint32_t* d = design + static_cast<size_t>(y0 + j) * 512 + x0;
    uint32_t* m = mask + static_cast<size_t>(y0 + j) * 512 + x0;
    for (int i = 0; i < 64; ++i) m[i] = (d[i] & 0x00ffffffu) | ((m[i] | s[i]) & 0xff000000u);
  }
}

void BM_PlainLoopSameArrays(benchmark::State& state) {
  Fixture f;
  int64_t k = 0;
  for (auto _ : state) {
    Vec2 c = f.Centre(k++);
    int x0 = static_cast<int>(c.x) - 32, y0 = static_cast<int>(c.y) - 32;
    PlainWordRows(reinterpret_cast<const uint32_t*>(std::as_const(*f.stamp).texels().data()),
                  reinterpret_cast<const uint32_t*>(std::as_const(*f.design).texels().data()),
                  reinterpret_cast<uint32_t*>(f.mask->texels().data()), x0, y0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoopSameArrays);

// Both strokes from the same start give the same mask and count: checked once per run.
void BM_StrokesAgree(benchmark::State& state) {
  Fixture a, b;
  int ca = 0, cb = 0;
  for (int k = 0; k < 800; ++k) {
    ca += RevealStroke({a.mask.get(), a.design.get(), a.stamp.get(), a.Centre(k), RevealMode::kDesign})
              .newlyOpaque;
    cb += RevealStrokeLiteral({b.mask.get(), b.design.get(), b.stamp.get(), b.Centre(k), RevealMode::kDesign})
              .newlyOpaque;
  }
  bool same = ca == cb && a.mask->GetPixels32() == b.mask->GetPixels32();
  for (auto _ : state) benchmark::DoNotOptimize(same);
  state.counters["identical"] = same ? 1 : 0;
  state.counters["opaque_texels"] = ca;
}
BENCHMARK(BM_StrokesAgree)->Iterations(1);

// What one stroke hands to the front end: the changed rectangle, in bytes, against the whole mask.
void BM_StrokeUploadBytes(benchmark::State& state) {
  Fixture f;
  f.mask->Apply();
  f.mask->TakePendingUpload();
  int64_t k = 0, bytes = 0, strokes = 0;
  for (auto _ : state) {
    RevealStroke({f.mask.get(), f.design.get(), f.stamp.get(), f.Centre(k++), RevealMode::kDesign});
    f.mask->Apply();
    IntRect up = f.mask->TakePendingUpload();
    bytes += static_cast<int64_t>(up.w) * up.h * 4;
    ++strokes;
  }
  state.counters["bytes_per_stroke"] = static_cast<double>(bytes) / static_cast<double>(strokes);
  state.counters["whole_mask_bytes"] = 512.0 * 512 * 4;
}
BENCHMARK(BM_StrokeUploadBytes);

}  // namespace

// The free-style undo history of a 512 x 512 mask, through the painter itself.
class UndoBench : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    engine = std::make_unique<Engine>();
    ColorAppear::pixSave.clear();
    Node* lips = engine->CreateNode("Lips");
    lips->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(::lip::Fixture().design);
    painter = lips->AddComponent<ColorAppear>();
    painter->isFreeScene = true;
    engine->RunFrames(1);  // first run: the mask and the first snapshot
  }
  void TearDown(benchmark::State&) override {
    ColorAppear::pixSave.clear();
    engine.reset();
  }
  std::unique_ptr<Engine> engine;
  ColorAppear* painter = nullptr;
};

// A snapshot is a copy of every texel of the shown mask, as a release of the brush records it.
BENCHMARK_F(UndoBench, Snapshot512)(benchmark::State& state) {
  const Texture& shown = *painter->GetComponent<SpriteRenderer>()->sprite->texture;
  for (auto _ : state) {
    std::vector<Rgba8> snapshot = shown.GetPixels32();
    benchmark::DoNotOptimize(snapshot.data());
  }
}

BENCHMARK_F(UndoBench, Undo512)(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    while (ColorAppear::pixSave.size() < 3) ColorAppear::pixSave.push_back(ColorAppear::pixSave.front());
    state.ResumeTiming();
    painter->Undo();
  }
}

namespace {}  // namespace
}  // namespace lip
