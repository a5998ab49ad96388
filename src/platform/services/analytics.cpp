#include "platform/services/analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lip {

std::string Analytics::LineOf(std::string_view name, double seconds) {
  nlohmann::json line = {{"event", name}, {"time", seconds}};
  // Names come from the game's own texts, but a broken UTF-8 byte must not stop the line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Analytics::ReportEvent(std::string_view name) {
  if (optedOut_) {
    LogDebug("analytics event \"{}\" dropped: the player opted out", name);
    return;
  }
  events_.emplace_back(name);
  if (!file_.empty()) {
    const Engine* engine = Engine::CurrentOrNull();
    Append(name, LineOf(name, engine ? engine->time().realtime : 0.0));
  }
  if (forward) {
    try {
      forward(events_.back());
    } catch (const std::exception& e) {
      LogWarning("analytics event \"{}\" not sent: {}", name, e.what());
    }
  }
}

// A full file is moved aside whole, so the newest events are always in the file of the name and
// no line is ever cut in two.
void Analytics::Append(std::string_view name, const std::string& line) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file_, ec);
  if (!ec && size > 0 && size + line.size() > kRotateBytes) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, ec);
    if (ec) LogWarning("analytics log {} not rotated: {}", file_.string(), ec.message());
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line;
  // Only the flush reaches the file: a full disk shows here, not at the buffered write.
  out.flush();
  if (!out && !appendFailing_)
    LogWarning(
        "analytics event \"{}\" not written to {} (later events are not reported again until one is written)",
        name, file_.string());
  appendFailing_ = !out;
}

Analytics& GetAnalytics() {
  static Analytics analytics;
  return analytics;
}

}  // namespace lip
