#include "platform/services/analytics.h"

#include <fstream>

#include "platform/core/log.h"

namespace lip {

void Analytics::ReportEvent(std::string_view name) {
  events_.emplace_back(name);
  if (!file_.empty()) {
    std::ofstream out(file_, std::ios::app);
    out << name << '\n';
    // Only the flush reaches the file: a full disk shows here, not at the buffered write.
    out.flush();
    if (!out && !appendFailing_)
      LogWarning("analytics event \"{}\" not written to {} (later events are not reported again until one is written)",
                 name, file_.string());
    appendFailing_ = !out;
  }
  if (forward) {
    try {
      forward(events_.back());
    } catch (const std::exception& e) {
      LogWarning("analytics event \"{}\" not sent: {}", name, e.what());
    }
  }
}

Analytics& GetAnalytics() {
  static Analytics analytics;
  return analytics;
}

}  // namespace lip
