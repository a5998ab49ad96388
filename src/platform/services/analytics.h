// The analytics sink: events are single names. The local sink keeps every event of the run in
// order (state dumps and tests read them) and appends each to a file in the data folder as one
// JSON line, {"event": "RateUs", "time": 12.5} (seconds of the run), never cut in two and always
// on a line of its own, whatever an earlier run left; a file that is not a regular one (a FIFO)
// is never waited for: the event stays in memory, after one log line. The file is rotated when it
// would pass kRotateBytes: the full file becomes "<name>.1" (replacing an older one) and a fresh
// file starts. While the player has opted out, events are dropped: kept nowhere, written nowhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lip {

class Analytics {
 public:
  static constexpr uint64_t kRotateBytes = 1024 * 1024;

  // Sends one event. A failing sink never stops the caller.
  void ReportEvent(std::string_view name);
  const std::vector<std::string>& events() const { return events_; }
  void Clear() { events_.clear(); }
  // Every event is also appended to this file; empty: memory only.
  void SetLogFile(std::filesystem::path file) { file_ = std::move(file); }
  const std::filesystem::path& logFile() const { return file_; }
  // The player's choice in the privacy panel.
  void SetOptedOut(bool optedOut) { optedOut_ = optedOut; }
  bool optedOut() const { return optedOut_; }
  // A remote transport, when one exists.
  std::function<void(const std::string&)> forward;

  // The file's line for one event.
  static std::string LineOf(std::string_view name, double seconds);

 private:
  void Append(std::string_view name, const std::string& line);
  // The line at the end of the file, whole or not at all; false with why it was not written.
  bool AppendLine(const std::string& line, std::string& why) const;

  std::vector<std::string> events_;
  std::filesystem::path file_;
  bool optedOut_ = false;
  bool appendFailing_ = false;  // the last append failed and was reported
};

Analytics& GetAnalytics();

}  // namespace lip
