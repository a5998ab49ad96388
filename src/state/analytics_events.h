// The two reporters every part sends its analytics through: a key and a value joined with "_",
// or one plain name.
#pragma once

#include <string>

namespace lip {

class AppMetricaReportEvent {
 public:
  static void ReportEvent(const std::string& key, const std::string& value);
};

class QuizAnalytics {
 public:
  static void ReportEvent(const std::string& myevent);
  static void LogGameComplete(const std::string& DesignName);
  static void SetScreenName(const std::string& screenName);
  static void ReportCustomEvent(const std::string& key, const std::string& value);
  static void ReportMatchingEvent(const std::string& Mode, const std::string& Level);
};

}  // namespace lip
