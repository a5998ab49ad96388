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
  auto summary = [](std::vector<double> ms) {
    TimeSummary t = Summarise(std::move(ms));
    return nlohmann::json{{"medianMs", t.median}, {"p99Ms", t.p99}, {"maxMs", t.max}};
  };
  auto part = [&](auto pick) {
    std::vector<double> ms;
    ms.reserve(samples_.size());
    for (const FrameSample& s : samples_) ms.push_back(pick(s) * 1000);
    return summary(std::move(ms));
  };
  // Every frame in order, so a slow one can be found by its number.
  nlohmann::json perFrame = nlohmann::json::array();
  uint64_t tintsBaked = 0, mostTintsBaked = 0, mostOfOnePicture = 0, blursMade = 0, blursReadBack = 0;
  std::vector<double> dialogFrames;  // the whole frame's time of each frame a dialog's blur shows in
  for (const FrameSample& s : samples_) {
    nlohmann::json f = {{"logicMs", s.logic * 1000}, {"buildMs", s.build * 1000}, {"drawMs", s.draw * 1000}};
    if (s.sceneLoad) f["sceneLoad"] = true;
    if (s.tintsBaked) f["tintsBaked"] = s.tintsBaked;
    if (s.captureWait > 0) f["captureWaitMs"] = s.captureWait * 1000;
    if (s.window) f["gpuWaitMs"] = s.gpuWait * 1000, f["presentMs"] = s.present * 1000;
    f["frameMs"] = s.frame * 1000;
    if (s.dialog) f["dialog"] = true;
    if (s.blursMade) f["blursMade"] = s.blursMade;
    if (s.blursReadBack) f["blursReadBack"] = s.blursReadBack;
    if (s.texelsUploaded) f["texelsUploaded"] = s.texelsUploaded;
    blursMade += s.blursMade, blursReadBack += s.blursReadBack;
    perFrame.push_back(std::move(f));
    if (s.dialog) dialogFrames.push_back(s.frame * 1000);
    tintsBaked += s.tintsBaked;
    mostTintsBaked = std::max(mostTintsBaked, s.tintsBaked);
    mostOfOnePicture = std::max(mostOfOnePicture, s.mostTintsOfOnePicture);
  }
  nlohmann::json dialog = summary(dialogFrames);
  dialog["frames"] = dialogFrames.size();
  return {{"frames", samples_.size()},
          {"renderer", renderer_},
          {"screen", {width_, height_}},
          {"window", !headless_},
          {"startupToFirstFrameMs", startup_ * 1000},
          {"logic", part([](const FrameSample& s) { return s.logic; })},
          {"build", part([](const FrameSample& s) { return s.build; })},
          {"draw", part([](const FrameSample& s) { return s.draw; })},
          {"total", part([](const FrameSample& s) { return s.logic + s.build + s.draw; })},
          {"gpuWait", part([](const FrameSample& s) { return s.gpuWait; })},
          {"present", part([](const FrameSample& s) { return s.present; })},
          {"frame", part([](const FrameSample& s) { return s.frame; })},
          {"dialogFrames", std::move(dialog)},
          {"blursMade", blursMade},
          {"blursReadBack", blursReadBack},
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
