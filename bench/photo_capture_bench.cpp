// The photo's capture: what the frame that takes it pays on the main thread (the request and the
// read of the drawn 720 x 1280 screen handed to the writer), and what the writer thread pays
// afterwards (PNG encoding and the file). The drawn screen is the headless front end's surface.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "photo/photo_capture.h"
#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/device/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"
#include "platform/sdl/sdl_front_end.h"

namespace lip {
namespace {

std::filesystem::path PhotoFolder() {
  auto dir = std::filesystem::temp_directory_path() / "lip-photo-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// A face picture of the content, as the photo of a level looks.
std::shared_ptr<Texture> Face() {
  auto face = ReadPngFile(LIP_BINARY_DIR "/content/bg/Faces/1.png");
  return face ? face : Texture::Create(720, 1280);
}

std::unique_ptr<FrontEnd> HeadlessFrontEnd(benchmark::State& state) {
  FrontEndConfig config;
  config.headless = true;
  config.sound = false;
  std::unique_ptr<FrontEnd> frontEnd = CreateSdlFrontEnd(config);
  if (!frontEnd) state.SkipWithError("no headless front end");
  return frontEnd;
}

void BM_PhotoCaptureFrameMainThread(benchmark::State& state) {
  std::unique_ptr<FrontEnd> frontEnd = HeadlessFrontEnd(state);
  if (!frontEnd) return;
  Engine engine;
  ScreenCapture& capture = engine.Module<ScreenCapture>();
  capture.SetFrameReader([&](CapturedFrame& f) { return frontEnd->ReadFrame(f); });
  photo::SetScreenCapture({});
  const auto path = PhotoFolder() / photo::kPhotoFile;
  for (auto _ : state) {
    photo::RequestScreenCapture(path);
    capture.Step(FramePhase::kAfterFrame);  // the read, at the end of the capture frame
    state.PauseTiming();
    capture.Finish();  // the writer's part, not on the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhotoCaptureFrameMainThread)->Unit(benchmark::kMillisecond);

// Of that, the front end's read of its drawn screen (the row flip and unpacking happen on the writer).
void BM_PhotoScreenRead(benchmark::State& state) {
  std::unique_ptr<FrontEnd> frontEnd = HeadlessFrontEnd(state);
  if (!frontEnd) return;
  CapturedFrame frame;
  for (auto _ : state) {
    frame = {};
    benchmark::DoNotOptimize(frontEnd->ReadFrame(frame));
  }
}
BENCHMARK(BM_PhotoScreenRead)->Unit(benchmark::kMillisecond);

void BM_PhotoWriteOnTheWriterThread(benchmark::State& state) {
  auto face = Face();
  const auto path = PhotoFolder() / photo::kPhotoFile;
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> png = EncodePng(face->GetPixels32(), face->width(), face->height(), {.level = 1});
    WriteFileBytes(path, png);
    bytes = png.size();
  }
  state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PhotoWriteOnTheWriterThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lip
