// The data folder as the program meets it at its start: one copy of the game per folder (a second
// one says so and stops before it reads or writes anything, so no value ever goes back), and the
// files writes cut short by a kill left behind are gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/program_run.h"

extern char** environ;

namespace lip {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::ShellQuote;
using testing::TempFolder;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game headless on `data`, with its cache and state folders beside it.
std::string Game(const fs::path& data, const std::string& arguments) {
  return ShellQuote(LIP_PROGRAM) + " --headless --no-sound --screen 180x320 --data-dir " +
         ShellQuote(data.string()) + " --cache-dir " + ShellQuote(data.string() + "-cache") +
         " --state-dir " + ShellQuote(data.string() + "-state") + " " + arguments;
}

const std::string kGalaxyLevel = "--scene '04 ScreenSelection 1' --script " +
                                 ShellQuote(LIP_SOURCE_DIR "/tests/killtest/plays/galaxy_level.json");

// The galaxy progress the next start sees.
int GalaxyProgress(const TempFolder& dir, const fs::path& data) {
  const fs::path dump = dir.path() / "progress.json";
  const auto run = RunCommand(
      dir, Game(data, "--scene '03 ScreenSelection' --frames 2 --dump " + ShellQuote(dump.string())));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json j = testing::ReadDump(dump);
  return j.is_object() ? j["prefs"].value("galaxy/galaxy", 0) : -1;
}

// A copy of the game that stays on the main selection until it is killed.
class RunningCopy {
 public:
  explicit RunningCopy(const fs::path& data) {
    const std::string command =
        "exec " + Game(data, "--scene '03 ScreenSelection' --frames 100000000") + " >/dev/null 2>&1";
    std::string sh = "/bin/sh", c = "-c", cmd = command;
    char* argv[] = {sh.data(), c.data(), cmd.data(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    // Started once its log says so (the log of the run is written line by line).
    const fs::path log = data.string() + "-state/lipstudio.log";
    for (int i = 0; i < 400 && !started(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      started_ = ReadAll(log).find("Started in") != std::string::npos;
    }
    // And settled: its first frames' preferences are written by the store's own thread, beside
    // the frames, so the log is read until it stays the same a while.
    std::string before = ReadAll(log);
    for (int i = 0; i < 50 && started(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::string now = ReadAll(log);
      if (now == before) break;
      before = std::move(now);
    }
  }
  ~RunningCopy() { Kill(); }
  bool started() const { return started_; }
  // As a crash or a kill would end it: the lock must not outlive it.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoAndChangesNothing) {
  TempFolder dir;
  const fs::path data = dir.path() / "data";
  RunningCopy first(data);
  ASSERT_TRUE(first.started());
  const std::string log = ReadAll(data.string() + "-state/lipstudio.log");
  const std::string store = ReadAll(data / "prefs.db"), events = ReadAll(data / "analytics.log");

  // A second copy, started to play a level on the same folder, stops at once with its own code.
  const auto second = RunCommand(dir, Game(data, kGalaxyLevel));
  EXPECT_EQ(second.exitCode, 4) << second.output;
  EXPECT_EQ(second.output,
            "lipstudio: the game is already running with the data folder " + data.string() + "\n");
  EXPECT_EQ(ReadAll(data.string() + "-state/lipstudio.log"), log)
      << "the second copy touched the first one's log";
  EXPECT_EQ(ReadAll(data / "prefs.db"), store);
  EXPECT_EQ(ReadAll(data / "analytics.log"), events);

  // A copy on a folder of its own is not held back.
  const fs::path other = dir.path() / "other";
  EXPECT_EQ(RunCommand(dir, Game(other, "--scene '03 ScreenSelection' --frames 2")).exitCode, 0);

  // Once the first copy is gone, even killed, the folder is free: the level played now stays.
  first.Kill();
  const auto after = RunCommand(dir, Game(data, kGalaxyLevel));
  ASSERT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(GalaxyProgress(dir, data), 2);
}

// Writes a kill cut short leave hidden or ".part" files: the next start removes them, and only
// them.
TEST(DataFolder, TheStartRemovesWhatKilledWritesLeft) {
  TempFolder dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "photos" / ".small");
  const std::vector<std::string> left = {"photo.png.part", "photos/.photo-20260101-120000-3.png.4242.part",
                                         "photos/.small/photo-20260101-120000-2.png.part"};
  for (const std::string& name : left) std::ofstream(data / name) << "half a picture";
  std::ofstream(data / "photos" / "photo-20260101-120000-2.png") << "a kept photo";
  const auto run = RunCommand(dir, Game(data, "--scene '03 ScreenSelection' --frames 2"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const std::string& name : left) EXPECT_FALSE(fs::exists(data / name)) << name;
  EXPECT_TRUE(fs::exists(data / "photos" / "photo-20260101-120000-2.png"));
  EXPECT_NE(ReadAll(data.string() + "-state/lipstudio.log").find("3 unfinished file(s)"), std::string::npos);
}

}  // namespace
}  // namespace lip
