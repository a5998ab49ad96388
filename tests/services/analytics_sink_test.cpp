// The local analytics sink: one JSON line per event, a full file moved aside whole, and nothing
// kept or written while the player has opted out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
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

// A line an earlier run left cut (a kill, a full disk) never swallows the next event: it starts
// a line of its own. A write the disk cuts short now is taken back, so the file never holds half
// an event of this run either.
TEST(AnalyticsSink, ACutLineNeverSwallowsTheNextEvent) {
  testing::TempFolder folder;
  const auto file = folder.path() / "analytics.log";
  std::ofstream(file, std::ios::binary) << Analytics::LineOf("Start", 0) << "{\"event\": \"Ra";
  Analytics sink;
  sink.SetLogFile(file);
  sink.ReportEvent("LevelComplete");
  sink.ReportEvent("FreeStyle_Share");
  auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "{\"event\": \"Ra") << "the cut line stays as it was";
  EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "LevelComplete");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "FreeStyle_Share");

  // The disk takes only part of the next line (a file-size limit stands in for a full disk).
  const std::uintmax_t size = std::filesystem::file_size(file);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size + 10, size + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    sink.ReportEvent("CutShort");
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(std::filesystem::file_size(file), size) << "half an event stayed in the file";
  sink.ReportEvent("AfterRoomWasMade");
  lines = Lines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(nlohmann::json::parse(lines[4])["event"], "AfterRoomWasMade");
}

// A FIFO (or a folder) where the log would be never holds the game: the event stays in memory,
// after one log line, and the next events go on.
TEST(AnalyticsSink, AFileThatIsNotARegularOneIsNeverWaitedFor) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    testing::TempFolder folder;
    const auto file = folder.path() / "analytics.log";
    if (fifo)
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    else
      std::filesystem::create_directories(file);
    // Run where a blocked open cannot hold the test for ever.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(5);
      LogCapture log;
      Analytics sink;
      sink.SetLogFile(file);
      sink.ReportEvent("RateUs");
      sink.ReportEvent("Share");
      const bool ok = sink.events().size() == 2 && log.Count("not written to") == 1 &&
                      log.Contains("not a regular file") == fifo;
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the sink hung (status " << status << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the events or the log line are wrong";
  }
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
