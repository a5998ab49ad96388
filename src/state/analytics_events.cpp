/*
 * Funnels the events of both reporters into one Send, which hands the analytics service a single
 * string and turns a standard exception into a log warning.
 */
#include "state/analytics_events.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/services/analytics.h"

namespace lip {

namespace {
// A failing analytics sink never stops the game.
void Send(const std::string& event) {
  // GetAnalytics is inside the try too, so a failure to obtain the service is handled like a
  // failed report.
  try {
    GetAnalytics().ReportEvent(event);
  } catch (const std::exception& e) {
    LogWarning("analytics failed: {}", e.what());
  }
}
}  // namespace

void AppMetricaReportEvent::ReportEvent(const std::string& key, const std::string& value) {
  LogDebug("analytics: ReportEvent {} {}", key, value);
  // Key "Special" with value "7" is sent as "Special_7"; an empty value still leaves the trailing
  // underscore.
  Send(key + "_" + value);
}

void QuizAnalytics::ReportEvent(const std::string& myevent) { Send(myevent); }

void QuizAnalytics::LogGameComplete(const std::string& DesignName) { ReportEvent(DesignName); }
void QuizAnalytics::SetScreenName(const std::string& screenName) { ReportEvent(screenName); }

void QuizAnalytics::ReportCustomEvent(const std::string& key, const std::string& value) {
  // AppMetricaReportEvent logs again, so one event leaves two debug lines but is sent once.
  LogDebug("analytics: ReportEvent {} {}", key, value);
  AppMetricaReportEvent::ReportEvent(key, value);
}

void QuizAnalytics::ReportMatchingEvent(const std::string& Mode, const std::string& Level) {
  LogDebug("analytics: ReportEvent {} {}", Mode, Level);
  AppMetricaReportEvent::ReportEvent(Mode, Level);
}

}  // namespace lip
