// The local analytics sink: one JSON line per event, a full file moved aside whole, and nothing
// kept or written while the player has opted out.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/analytics.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

// Each test gives a fresh Analytics a log in its own temporary folder, reports events and reads
// the log back through Lines. Lines splits on newlines, so its count equals the number of events
// only while each event keeps to one line. The temporary folder goes with the test, so no log
// carries over to the next one.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(AnalyticsSink, EachEventIsOneJsonLine) {
  testing::TempFolder folder;
  Analytics sink;
  sink.SetLogFile(folder.path() / "analytics.log");
  sink.ReportEvent("FreeStyle_Share");
  // A newline written raw would split this event over two lines and break the count of two below.
  sink.ReportEvent("odd \"name\"\n");
  auto lines = Lines(folder.path() / "analytics.log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "FreeStyle_Share");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "odd \"name\"\n");
}

TEST(AnalyticsSink, AFullFileIsMovedAsideWholeAndANewOneStarts) {
  testing::TempFolder folder;
  const auto file = folder.path() / "analytics.log";
  Analytics sink;
  sink.SetLogFile(file);
  const std::string name(200, 'e');
  const size_t lineBytes = Analytics::LineOf(name, 0).size();
  // Integer division gives the whole lines that fit, so the three extra events must land in the
  // new file. This relies on reported lines being as long as LineOf(name, 0).
  const size_t perFile = Analytics::kRotateBytes / lineBytes;
  for (size_t i = 0; i < perFile + 3; ++i) sink.ReportEvent(name);
  EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), Analytics::kRotateBytes);
  EXPECT_EQ(Lines(file.string() + ".1").size(), perFile);
  EXPECT_EQ(Lines(file).size(), 3u);
  // With exceptions switched off, parse returns a discarded value for a line cut in half, so the
  // check fails for that line and the loop goes on.
  for (const auto& line : Lines(file.string() + ".1"))
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());
}

TEST(AnalyticsSink, OptedOutNothingIsKeptOrWritten) {
  testing::TempFolder folder;
  Analytics sink;
  sink.SetLogFile(folder.path() / "analytics.log");
  sink.SetOptedOut(true);
  int forwarded = 0;
  sink.forward = [&](const std::string&) { ++forwarded; };
  sink.ReportEvent("RateUs");
  EXPECT_TRUE(sink.events().empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.log"));
  EXPECT_EQ(forwarded, 0);
  sink.SetOptedOut(false);
  sink.ReportEvent("RateUs");
  // One line, not two: the event reported while opted out was dropped, not held back for later.
  EXPECT_EQ(Lines(folder.path() / "analytics.log").size(), 1u);
}

}  // namespace
}  // namespace lip
