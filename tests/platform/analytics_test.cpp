#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

// A full disk (the device that is always full): the events stay in memory, and the failing append is
// reported once, not passed over and not repeated for every event.
TEST(Analytics, AFailingAppendIsReportedOnceAndTheEventsKept) {
  Analytics analytics;
  analytics.SetLogFile("/dev/full");
  LogCapture log;
  for (const char* e : {"Matching_LevelComplete", "Home", "Share"}) analytics.ReportEvent(e);
  EXPECT_EQ(log.Count("not written"), 1u);
  EXPECT_EQ(analytics.events().size(), 3u);

  // Once appends work again, a later failure is reported again.
  testing::TempFolder folder;
  analytics.SetLogFile(folder.path() / "analytics.log");
  analytics.ReportEvent("Back");
  analytics.SetLogFile("/dev/full");
  analytics.ReportEvent("Again");
  EXPECT_EQ(log.Count("not written"), 2u);
  std::ifstream in(folder.path() / "analytics.log");
  std::string line;
  EXPECT_TRUE(std::getline(in, line) &&
              line == Analytics::LineOf("Back", 0).substr(0, Analytics::LineOf("Back", 0).size() - 1));
}

}  // namespace
}  // namespace lip
