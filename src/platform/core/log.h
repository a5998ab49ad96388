// The debug log: diagnostics only, never shown to the player. Lines go to a file, problems also to
// stderr, and the newest are kept in memory so tests and state dumps can read them.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace lip {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

void LogLine(LogLevel level, std::string_view text);

template <typename... Args>
void LogDebug(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kDebug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kInfo, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kWarning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kError, fmt::format(f, std::forward<Args>(args)...));
}

// The terminal hears of problems only (warnings and errors), each once, unless asked for more; the
// file, kept open for the run, and the ring of recent lines hold every line.
struct LogConfig {
  bool toStderr = true;
  LogLevel minStderrLevel = LogLevel::kWarning;
  std::string filePath;        // when set, emptied at the start and then every line written here too
  size_t keepInMemory = 5000;  // newest lines kept for dumps and tests
};
void ConfigureLog(const LogConfig& config);

// The newest lines kept in memory, oldest first.
std::vector<std::string> RecentLogLines();
void ClearRecentLog();

// Keeps every line logged while it lives (tests assert on them); stderr output is muted meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view part) const;
  size_t Count(std::string_view part) const;

 private:
  friend void LogLine(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace lip
