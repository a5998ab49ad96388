// Main-thread time per frame, split into game logic (the engine's frame without drawing),
// building the draw list and drawing it (and in a window the wait for the drawing to be finished
// and the present); summarised as medians and 99th percentiles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lip {

struct FrameSample {
  double logic = 0, build = 0, draw = 0;  // seconds
  bool sceneLoad = false;                 // a scene was loaded in this frame (its logic holds the load)
  uint64_t tintsBaked = 0;                // tinted copies of pictures the drawing made in this frame
  uint64_t mostTintsOfOnePicture = 0;     // of those, the most of a single picture
  double captureWait = 0;                 // seconds spent waiting for a capture's write (headless), not logic
  // In a window, after the drawing: the wait for it to be finished, and the present.
  double gpuWait = 0, present = 0;
  // The whole frame on the main thread, events to present, without a capture's wait or the cap's sleep.
  double frame = 0;
  bool window = false;
  bool dialog = false;          // a dialog's blurred background was drawn
  uint64_t blursMade = 0;       // backgrounds blurred afresh in this frame
  uint64_t blursReadBack = 0;   // of those, the ones read back from the screen
  uint64_t texelsUploaded = 0;  // of pictures, to the renderer's textures
};

struct TimeSummary {
  double median = 0, p99 = 0, max = 0;  // milliseconds
};
// Median (the mean of the middle two for an even count) and nearest-rank 99th percentile.
TimeSummary Summarise(std::vector<double> millis);

class FrameReport {
 public:
  void Add(const FrameSample& s) { samples_.push_back(s); }
  void SetStartup(double secondsToFirstFrame) { startup_ = secondsToFirstFrame; }
  // What drew the frames, and the screen's size at the start.
  void SetScreen(std::string renderer, int width, int height, bool headless) {
    renderer_ = std::move(renderer), width_ = width, height_ = height, headless_ = headless;
  }
  size_t size() const { return samples_.size(); }
  nlohmann::json ToJson() const;
  bool Write(const std::filesystem::path& file) const;

 private:
  std::vector<FrameSample> samples_;
  double startup_ = 0;
  std::string renderer_;
  int width_ = 0, height_ = 0;
  bool headless_ = true;
};

}  // namespace lip
