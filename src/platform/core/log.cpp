#include "platform/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <mutex>

namespace lip {
namespace {

constexpr const char* kLinePattern = "[%l] %v";

// The sinks are the single-threaded kind: every line goes through the mutex below anyway, which
// also guards the capture and a change of configuration.
struct LogState {
  std::mutex mutex;
  LogConfig config;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_st> recent;
  std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
  std::shared_ptr<spdlog::sinks::stderr_sink_st> terminal;
  LogCapture* capture = nullptr;

  LogState() { Apply(LogConfig{}); }

  // The ring of recent lines keeps what it holds (as many as the new size allows); the file is
  // opened once, emptied, and kept open for the whole run.
  void Apply(const LogConfig& c) {
    config = c;
    const std::shared_ptr<spdlog::sinks::ringbuffer_sink_st> before = recent;
    recent = std::make_shared<spdlog::sinks::ringbuffer_sink_st>(c.keepInMemory);
    recent->set_formatter(Formatter(kLinePattern));
    if (before && c.keepInMemory > 0)
      for (const spdlog::details::log_msg_buffer& line : before->last_raw(c.keepInMemory)) recent->log(line);
    terminal = std::make_shared<spdlog::sinks::stderr_sink_st>();
    terminal->set_formatter(Formatter(kLinePattern));
    file.reset();
    if (!c.filePath.empty()) {
      try {
        file = std::make_shared<spdlog::sinks::basic_file_sink_st>(c.filePath, true);
        file->set_formatter(Formatter(kLinePattern));
      } catch (const spdlog::spdlog_ex& e) {
        // No file: the lines still reach the ring (and the state dump), and the terminal hears of it.
        Write(LogLevel::kWarning, fmt::format("log file {} cannot be written: {}", c.filePath, e.what()),
              nullptr);
      }
    }
  }

  static std::unique_ptr<spdlog::formatter> Formatter(const std::string& pattern) {
    return std::make_unique<spdlog::pattern_formatter>(pattern, spdlog::pattern_time_type::local, "\n");
  }

  // `captured`: the lines of the capture in place, if any, which takes the terminal's place.
  void Write(LogLevel level, std::string_view text, std::vector<std::string>* captured) {
    const spdlog::details::log_msg msg(spdlog::source_loc{}, "", SpdLevel(level),
                                       spdlog::string_view_t(text.data(), text.size()));
    if (captured) {
      captured->push_back(fmt::format("[{}] {}", LevelTag(level), text));
    } else if (config.toStderr && level >= config.minStderrLevel) {
      terminal->log(msg);
    }
    if (file) {
      file->log(msg);
      // A line is on the disk as soon as it is written: a run that is killed keeps its last words.
      file->flush();
    }
    recent->log(msg);
  }

  static spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
      case LogLevel::kDebug: return spdlog::level::debug;
      case LogLevel::kInfo: return spdlog::level::info;
      case LogLevel::kWarning: return spdlog::level::warn;
      case LogLevel::kError: return spdlog::level::err;
    }
    return spdlog::level::err;
  }

  static const char* LevelTag(LogLevel level) {
    switch (level) {
      case LogLevel::kDebug: return "debug";
      case LogLevel::kInfo: return "info";
      case LogLevel::kWarning: return "warning";
      case LogLevel::kError: return "error";
    }
    return "?";
  }
};

LogState& State() {
  // Built on first use, so logging already works during the start-up of other static objects.
  static LogState state;
  return state;
}

}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.Write(level, text, s.capture ? &s.capture->lines_ : nullptr);
}

void ConfigureLog(const LogConfig& config) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.Apply(config);
}

std::vector<std::string> RecentLogLines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> lines = s.recent->last_formatted();
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\n') line.pop_back();
  return lines;
}

void ClearRecentLog() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.recent = std::make_shared<spdlog::sinks::ringbuffer_sink_st>(s.config.keepInMemory);
  s.recent->set_formatter(LogState::Formatter(kLinePattern));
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
