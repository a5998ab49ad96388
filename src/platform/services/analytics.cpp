#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services_state.h"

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
// no line is ever cut in two: a write cut short (a full disk) is taken back, and a line an earlier
// run left cut (a kill, a power cut) is ended before the next event, which starts a line of its own.
void Analytics::Append(std::string_view name, const std::string& line) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file_, ec);
  if (!ec && size > 0 && size + line.size() > kRotateBytes) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, ec);
    if (ec) LogWarning("analytics log {} not rotated: {}", file_.string(), ec.message());
  }
  std::string why;
  if (!AppendLine(line, why)) {
    if (!appendFailing_)
      LogWarning(
          "analytics event \"{}\" not written to {} ({}; later events are not reported again until one is "
          "written)",
          name, file_.string(), why);
    appendFailing_ = true;
    return;
  }
  appendFailing_ = false;
}

bool Analytics::AppendLine(const std::string& line, std::string& why) const {
  // Never waits: a FIFO or a device in the file's place is refused, not opened for good. Read too,
  // for the last byte of what is there.
  const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
    return false;
  }
  std::string text;
  char last = '\n';
  if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  if (last != '\n') text = "\n";
  text += line;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      why = error == ENOSPC || error == EDQUOT ? "the disk is full" : std::strerror(error);
      // Half an event is no event: the file goes back to where it ended.
      if (written > 0 && ::ftruncate(fd, st.st_size) != 0)
        LogDebug("analytics log {}: a cut line stays until the next event", file_.string());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

Analytics& GetAnalytics() { return ServicesShared().analytics; }

}  // namespace lip
