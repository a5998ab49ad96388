#include "platform/services/analytics.h"

#include <fstream>

#include "platform/core/log.h"

namespace lip {

void Analytics::ReportEvent(std::string_view name) {
  events_.emplace_back(name);
  if (!file_.empty()) {
    std::ofstream out(file_, std::ios::app);
    if (out) out << name << '\n';
    if (!out) LogWarning("analytics event \"{}\" not written to {}", name, file_.string());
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
