/*
 * Turns the collected frame samples into a JSON report and writes it to a file. Samples stay in
 * the order they were added; ToJson reads them once per timed part for the summaries and once more
 * for the per-frame list and the tint counters. Write serialises that result. Times are held in
 * seconds and become milliseconds on the way out.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace lip {

// Takes its own copy because it sorts. An empty input gives all zeros.
TimeSummary Summarise(std::vector<double> millis) {
  TimeSummary s;
  if (millis.empty()) return s;
  std::sort(millis.begin(), millis.end());
  const size_t n = millis.size();
  // Sorted values 1, 2, 4, 9 give (2 + 4) / 2 = 3.
  s.median = n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
  // For 150 values, 0.99 * 150 = 148.5 rounds up to rank 149, which is index 148, one below the
  // maximum. With 60 values the rank is 60, so p99 equals the maximum.
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99 = millis[std::max<size_t>(rank, 1) - 1];
  s.max = millis.back();
  return s;
}

nlohmann::json FrameReport::ToJson() const {
  // Each part is picked into a fresh vector, so sorting it leaves samples_ in frame order, which
  // the per-frame list depends on.
  auto part = [&](auto pick) {
    std::vector<double> ms;
    ms.reserve(samples_.size());
    for (const FrameSample& s : samples_) ms.push_back(pick(s) * 1000);
    TimeSummary t = Summarise(std::move(ms));
    return nlohmann::json{{"medianMs", t.median}, {"p99Ms", t.p99}, {"maxMs", t.max}};
  };
  // Every frame in order, so a slow one can be found by its number.
  nlohmann::json perFrame = nlohmann::json::array();
  uint64_t tintsBaked = 0, mostTintsBaked = 0, mostOfOnePicture = 0;
  for (const FrameSample& s : samples_) {
    nlohmann::json f = {{"logicMs", s.logic * 1000}, {"buildMs", s.build * 1000}, {"drawMs", s.draw * 1000}};
    // These keys appear only when there is something to tell, so a reader must take a missing one
    // as false or zero.
    if (s.sceneLoad) f["sceneLoad"] = true;
    if (s.tintsBaked) f["tintsBaked"] = s.tintsBaked;
    if (s.captureWait > 0) f["captureWaitMs"] = s.captureWait * 1000;
    perFrame.push_back(std::move(f));
    // Frames that bake 3, 0 and 5 tints give a sum of 8 and a maximum of 5.
    tintsBaked += s.tintsBaked;
    mostTintsBaked = std::max(mostTintsBaked, s.tintsBaked);
    mostOfOnePicture = std::max(mostOfOnePicture, s.mostTintsOfOnePicture);
  }
  // The total is summed per frame before it is summarised, so its median and p99 need not equal
  // the sums of the parts' figures.
  return {{"frames", samples_.size()},
          {"startupToFirstFrameMs", startup_ * 1000},
          {"logic", part([](const FrameSample& s) { return s.logic; })},
          {"build", part([](const FrameSample& s) { return s.build; })},
          {"draw", part([](const FrameSample& s) { return s.draw; })},
          {"total", part([](const FrameSample& s) { return s.logic + s.build + s.draw; })},
          {"tintsBaked", tintsBaked},
          {"mostTintsBakedInAFrame", mostTintsBaked},
          {"mostTintsOfOnePictureInAFrame", mostOfOnePicture},
          {"perFrame", std::move(perFrame)}};
}

bool FrameReport::Write(const std::filesystem::path& file) const {
  const std::string text = ToJson().dump(2) + "\n";
  // The span only views the text's bytes, so the string has to live until the write returns.
  if (!WriteFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    LogError("Frame report {} was not written", file.string());
    return false;
  }
  return true;
}

}  // namespace lip
