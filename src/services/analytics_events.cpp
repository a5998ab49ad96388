/*
 * Sends event names to the analytics sink, joining a key and a value into one name where both are
 * given; a standard exception from the sink ends in a warning, so reporting does not interrupt the
 * caller.
 */
#include "services/analytics_events.h"

#include <exception>

#include "platform/analytics.h"
#include "platform/log.h"

namespace lip {

void AppMetricaReportEvent::ReportEvent(const std::string& key, const std::string& value) {
  LogDebug("analytics: ReportEvent {} {}", key, value);
  try {
    // The sink gets one string: key "Matching" and value "Level 3" arrive as "Matching_Level 3".
    GetAnalytics().ReportEvent(key + "_" + value);
  } catch (const std::exception& e) {
    LogWarning("analytics failed: {}", e.what());
  }
}

void QuizAnalytics::ReportEvent(const std::string& myevent) {
  try {
    GetAnalytics().ReportEvent(myevent);
  } catch (const std::exception& e) {
    LogWarning("analytics failed: {}", e.what());
  }
}

void QuizAnalytics::LogGameComplete(const std::string& DesignName) { ReportEvent(DesignName); }
void QuizAnalytics::SetScreenName(const std::string& screenName) { ReportEvent(screenName); }

void QuizAnalytics::ReportCustomEvent(const std::string& key, const std::string& value) {
  // The callee logs the same pair, so one call leaves two debug lines.
  LogDebug("analytics: ReportEvent {} {}", key, value);
  AppMetricaReportEvent::ReportEvent(key, value);
}

void QuizAnalytics::ReportMatchingEvent(const std::string& Mode, const std::string& Level) {
  LogDebug("analytics: ReportEvent {} {}", Mode, Level);
  AppMetricaReportEvent::ReportEvent(Mode, Level);
}

}  // namespace lip
