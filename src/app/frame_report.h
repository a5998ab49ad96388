// Main-thread time per frame, split into game logic (the engine's frame without drawing),
// building the draw list and drawing it; summarised as medians and 99th percentiles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace lip {

struct FrameSample {
  double logic = 0, build = 0, draw = 0;  // seconds
  bool sceneLoad = false;                 // a scene was loaded in this frame (its logic holds the load)
  uint64_t tintsBaked = 0;                // tinted copies of pictures the drawing made in this frame
  uint64_t mostTintsOfOnePicture = 0;     // of those, the most of a single picture
  double captureWait = 0;                 // seconds spent waiting for a capture's write (headless), not logic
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
  size_t size() const { return samples_.size(); }
  nlohmann::json ToJson() const;
  bool Write(const std::filesystem::path& file) const;

 private:
  std::vector<FrameSample> samples_;
  double startup_ = 0;
};

}  // namespace lip
