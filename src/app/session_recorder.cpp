/*
 * Turns timestamped input events into a JSON array of script steps that can be written to a file.
 * Record appends steps in arrival order, putting a wait before an event when enough time has
 * passed since the previous one. Save writes what has accumulated so far and leaves it in place.
 */
#include "app/session_recorder.h"

#include <cmath>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace lip {
namespace {
constexpr double kStep = 1.0 / 60;
nlohmann::json Point(Vec2 p) { return {{"x", std::round(p.x * 10) / 10}, {"y", std::round(p.y * 10) / 10}}; }
}  // namespace

void SessionRecorder::Record(const InputEvent& event, double realtime) {
  if (!started_) {
    started_ = true;
    last_ = realtime;
    if (realtime > kStep) steps_.push_back({{"wait", std::round(realtime * 1000) / 1000}});
  }
  // Each replayed step takes one frame: the wait between two events is what is left over.
  const double gap = realtime - last_ - kStep;
  // Gaps under half a frame are dropped. Events at 2.0 s and 2.5 s leave 0.5 - 1/60 = 0.4833,
  // written as a wait of 0.483.
  if (gap >= kStep / 2) {
    steps_.push_back({{"wait", std::round(gap * 1000) / 1000}});
  } else if (event.kind == InputEvent::kMove && !steps_.empty() && steps_.back().contains("move") &&
             realtime == last_) {
    // Moves within one frame are one move.
    steps_.back()["move"] = Point(event.position);
    // last_ already equals realtime here, so returning early loses no timing.
    return;
  }
  switch (event.kind) {
    case InputEvent::kDown: steps_.push_back({{"down", Point(event.position)}}); break;
    case InputEvent::kMove: steps_.push_back({{"move", Point(event.position)}, {"frames", 1}}); break;
    case InputEvent::kUp: steps_.push_back({{"up", nlohmann::json::object()}}); break;
    case InputEvent::kBack: steps_.push_back({{"back", true}}); break;
  }
  last_ = realtime;
}

bool SessionRecorder::Save(const std::filesystem::path& file) const {
  const std::string text = steps_.dump(1) + "\n";
  if (!WriteFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    LogError("Recorded session {} was not written", file.string());
    return false;
  }
  LogInfo("Recorded {} steps to {}", steps_.size(), file.string());
  return true;
}

}  // namespace lip
