// Costs of the picture paths: PNG decode and encode of a full reference screen (capture, share,
// content loads) and the upload bookkeeping that painters pay per stroke.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/texture.h"
#include "platform/scene/png.h"

namespace lip {
namespace {

// Something like a drawn screen: smooth gradients, antialiased discs and a patch of glitter, so the
// compressor sees neither a flat picture nor pure noise.
std::shared_ptr<Texture> ScreenLike(int w, int h) {
  auto t = Texture::Create(w, h);
  auto texels = t->texels();
  uint32_t hash = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
      Color c{0.9f - 0.3f * fy, 0.7f + 0.2f * fx, 0.8f, 1};
      float d = std::hypot(x - w * 0.5f, y - h * 0.45f) - w * 0.3f;
      float cover = Clamp01(0.5f - d);
      c = {Lerp(c.r, 0.85f, cover), Lerp(c.g, 0.2f, cover), Lerp(c.b, 0.3f, cover), 1};
      if (y > h / 3 && y < h / 2 && x > w / 4 && x < 3 * w / 4) {
        hash = hash * 1664525u + 1013904223u;
        c.g += ((hash >> 24) & 0x1F) / 255.0f;
      }
      texels[static_cast<size_t>(y) * w + x] = ToRgba8(c);
    }
  }
  return t;
}

void BM_PngEncode720x1280(benchmark::State& state) {
  auto screen = ScreenLike(720, 1280);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> png = EncodePng(*screen, {.level = static_cast<int>(state.range(0))});
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024;
  state.SetItemsProcessed(state.iterations() * 720 * 1280);
}
BENCHMARK(BM_PngEncode720x1280)->Arg(1)->Arg(2)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

// Level 1 to 6 and, with checksums 0, as the game reads its own content (without the checksums,
// through its plain-picture decoder), or 1, as a photo from elsewhere is read.
void BM_PngDecode720x1280(benchmark::State& state) {
  std::vector<uint8_t> png = EncodePng(*ScreenLike(720, 1280), {.level = static_cast<int>(state.range(0))});
  const bool checksums = state.range(1) != 0;
  for (auto _ : state) {
    auto t = DecodePng(png, "screen", {.zlibChecksum = checksums});
    benchmark::DoNotOptimize(t.get());
  }
  state.counters["file_kb"] = static_cast<double>(png.size()) / 1024;
  state.SetItemsProcessed(state.iterations() * 720 * 1280);
}
BENCHMARK(BM_PngDecode720x1280)
    ->Args({1, 1})
    ->Args({6, 1})
    ->Args({1, 0})
    ->Args({6, 0})
    ->ArgNames({"level", "checksums"})
    ->Unit(benchmark::kMillisecond);

// A whole-mask write and upload, as mask creation, finishing a design and undo do.
void BM_SetPixels32Apply512(benchmark::State& state) {
  auto t = Texture::Create(512, 512);
  std::vector<Rgba8> block(512 * 512, Rgba8{10, 20, 30, 0});
  for (auto _ : state) {
    block[0].a ^= 1;  // a different block each time, as a real caller would have
    t->SetPixels32(block);
    t->Apply();
    benchmark::DoNotOptimize(t->TakePendingUpload());
  }
  state.counters["texels_per_apply"] =
      static_cast<double>(t->texelsUploaded()) / static_cast<double>(t->uploadCount());
  state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_SetPixels32Apply512)->Unit(benchmark::kMicrosecond);

// One painter stroke: a 64 x 64 stamp read and written texel by texel, then one upload of the
// touched rectangle only.
void BM_StrokeSetPixelApply(benchmark::State& state) {
  auto mask = Texture::Create(512, 512);
  int cx = 100;
  for (auto _ : state) {
    cx = cx >= 400 ? 100 : cx + 3;
    for (int i = 0; i < 64; ++i)
      for (int j = 0; j < 64; ++j) {
        Color m = mask->GetPixel(cx + i, 200 + j);
        mask->SetPixel(cx + i, 200 + j, {0.9f, 0.1f, 0.2f, m.a + 0.05f});
      }
    mask->Apply();
    benchmark::DoNotOptimize(mask->TakePendingUpload());
  }
  state.counters["texels_per_apply"] =
      static_cast<double>(mask->texelsUploaded()) / static_cast<double>(mask->uploadCount());
}
BENCHMARK(BM_StrokeSetPixelApply)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lip
