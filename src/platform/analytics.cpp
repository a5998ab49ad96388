/*
 * Keeps each reported event name in an in-memory record and passes it to a sink when one is set;
 * the file sink escapes it to one line and appends it.
 */
#include "platform/analytics.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/log.h"

namespace lip {

void AnalyticsFileSink::ReportEvent(std::string_view name) {
  std::string line;
  for (unsigned char c : name) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\\') {
      line += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      line += fmt::format("\\x{:02x}", c);
    } else {
      line += static_cast<char>(c);
    }
  }
  line += '\n';
  FILE* f = std::fopen(file_.c_str(), "ab");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // The close comes first in the condition so that it runs after a failed write too, and its
  // result counts because buffered bytes may only reach the disk then.
  if (f) ok = std::fclose(f) == 0 && ok;
  // One line for a broken file, not one per event.
  if (!ok && !warned_) LogWarning("Cannot append analytics events to {}", file_.string());
  warned_ = warned_ || !ok;
}

void Analytics::ReportEvent(std::string_view name) {
  sent_.emplace_back(name);
  if (sink_) sink_->ReportEvent(name);
}

Analytics& GetAnalytics() {
  static Analytics analytics;
  return analytics;
}

}  // namespace lip
