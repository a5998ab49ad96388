// Records what the player does in a window as an input script that a headless run replays.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/frontend/front_end.h"

namespace lip {

class SessionRecorder {
 public:
  // `realtime`: the run's real time when the event arrived (seconds).
  void Record(const InputEvent& event, double realtime);
  const nlohmann::json& steps() const { return steps_; }
  bool Save(const std::filesystem::path& file) const;

 private:
  nlohmann::json steps_ = nlohmann::json::array();
  double last_ = 0;
  bool started_ = false;
};

}  // namespace lip
