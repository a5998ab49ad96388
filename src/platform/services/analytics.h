// The analytics sink: events are single names. The local sink keeps every event of the run in
// order (state dumps and tests read them) and appends each to a file in the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lip {

class Analytics {
 public:
  // Sends one event. A failing sink never stops the caller.
  void ReportEvent(std::string_view name);
  const std::vector<std::string>& events() const { return events_; }
  void Clear() { events_.clear(); }
  // Every event is also appended to this file (one name per line); empty: memory only.
  void SetLogFile(std::filesystem::path file) { file_ = std::move(file); }
  // A remote transport, when one exists.
  std::function<void(const std::string&)> forward;

 private:
  std::vector<std::string> events_;
  std::filesystem::path file_;
  bool appendFailing_ = false;  // the last append failed and was reported
};

Analytics& GetAnalytics();

}  // namespace lip
