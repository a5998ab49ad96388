/*
 * Sends each log line to its outputs and keeps the newest ones in memory. All of it works on one
 * shared state behind one mutex, which the entry points take for their whole run. A live
 * LogCapture hangs in that state as a pointer, and LogLine appends to it.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace lip {
namespace {

struct LogState {
  std::mutex mutex;
  LogConfig config;
  std::deque<std::string> recent;
  LogCapture* capture = nullptr;
};

LogState& State() {
  // Built on first use, so logging already works during the start-up of other static objects.
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug: return "debug";
    case LogLevel::kInfo: return "info";
    case LogLevel::kWarning: return "warning";
    case LogLevel::kError: return "error";
  }
  return "?";
}

}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  LogState& s = State();
  // This mutex is not recursive: nothing called while it is held may log, or the thread would
  // block on itself.
  std::lock_guard lock(s.mutex);
  std::string line = fmt::format("[{}] {}", LevelTag(level), text);
  // A capture takes lines of every level and replaces stderr only; the file and the recent lines
  // are still fed.
  if (s.capture) {
    s.capture->lines_.push_back(line);
  } else if (s.config.toStderr && level >= s.config.minStderrLevel) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (!s.config.filePath.empty()) {
    // Opened and closed per line, so a line is handed over before the next one comes. If the file
    // cannot be opened, the line is still kept in memory.
    if (FILE* f = std::fopen(s.config.filePath.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }
  s.recent.push_back(std::move(line));
  while (s.recent.size() > s.config.keepInMemory) s.recent.pop_front();
}

void ConfigureLog(const LogConfig& config) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.config = config;
}

std::vector<std::string> RecentLogLines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.recent.begin(), s.recent.end()};
}

void ClearRecentLog() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Captures nest like a stack: the newest receives the lines, and its destructor puts the
  // previous one back. They must therefore end in reverse order of creation.
  previous_ = s.capture;
  s.capture = this;
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capture = previous_;
}

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

// Counts matching lines, not matches: a line holding the text twice adds one.
size_t LogCapture::Count(std::string_view part) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace lip
