#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace lip {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file, emptied when the log is configured, gets every line as it is written (a killed run
// keeps its last words); the ring keeps the newest lines for the state dump, also across a change
// of configuration.
TEST(Log, TheFileGetsEveryLineAtOnceAndTheRingTheNewest) {
  testing::TempFolder dir;
  const std::filesystem::path file = dir.path() / "lipstudio.log";
  std::ofstream(file) << "[info] the last run\n";
  ConfigureLog({.toStderr = false, .filePath = file.string(), .keepInMemory = 3});
  for (int i = 1; i <= 5; ++i)
    LogLine(i % 2 ? LogLevel::kDebug : LogLevel::kWarning, "line " + std::to_string(i));
  EXPECT_EQ(ReadText(file),
            "[debug] line 1\n[warning] line 2\n[debug] line 3\n[warning] line 4\n[debug] line 5\n");
  EXPECT_EQ(RecentLogLines(),
            (std::vector<std::string>{"[debug] line 3", "[warning] line 4", "[debug] line 5"}));

  ConfigureLog({.toStderr = false, .keepInMemory = 2});
  EXPECT_EQ(RecentLogLines(), (std::vector<std::string>{"[warning] line 4", "[debug] line 5"}));
  LogLine(LogLevel::kInfo, "after");
  EXPECT_EQ(RecentLogLines(), (std::vector<std::string>{"[debug] line 5", "[info] after"}));
  EXPECT_EQ(ReadText(file).find("after"), std::string::npos) << "no file configured any more";
  ClearRecentLog();
  EXPECT_TRUE(RecentLogLines().empty());
  ConfigureLog(LogConfig{});
}

}  // namespace
}  // namespace lip
