// Named analytics events. Every event the game reports is kept in order for state dumps and tests,
// and handed to a sink: the local one appends a line per event to a file in the data folder, so a
// player (or a bug report) can see what would have been sent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lip {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void ReportEvent(std::string_view name) = 0;
};

// Appends one line per event. Line breaks and other control characters in a name are written as
// \n, \t or \xNN so one event is always one line.
class AnalyticsFileSink : public AnalyticsSink {
 public:
  explicit AnalyticsFileSink(std::filesystem::path file) : file_(std::move(file)) {}
  void ReportEvent(std::string_view name) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool warned_ = false;
};

class Analytics {
 public:
  void ReportEvent(std::string_view name);
  // Every event reported so far, oldest first.
  const std::vector<std::string>& sentEvents() const { return sent_; }
  void ClearRecord() { sent_.clear(); }
  // nullptr: events are only kept in memory.
  void SetSink(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> sent_;
  std::unique_ptr<AnalyticsSink> sink_;
};

Analytics& GetAnalytics();

}  // namespace lip
