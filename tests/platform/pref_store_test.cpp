#include "platform/device/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, removed afterwards.
class PrefStoreFile : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  const fs::path dir_ = folder_.path();
  const fs::path path_ = dir_ / "prefs.db";
};

TEST(PrefStore, MissingKeysReadZeroEmptyOrTheFallback) {
  auto store = PrefStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("totalCoin"), 0);
  EXPECT_EQ(store->GetInt("totalCoin", 5), 5);
  EXPECT_EQ(store->GetString("LastRewardTime"), "");
  EXPECT_EQ(store->GetString("LastRewardTime", "never"), "never");
  EXPECT_FALSE(store->HasKey("totalCoin"));
  EXPECT_TRUE(store->Entries().empty());
}

TEST(PrefStore, ValuesRoundTripWithOddKeysAndExtremes) {
  auto store = PrefStore::OpenInMemory();
  struct Case {
    std::string key;
    int value;
  };
  const Case cases[] = {
      {"sweet/sweet", 3},
      {"Sweet/sweet", -4},  // keys are case-sensitive
      {"totalCoin", INT_MAX},
      {"DebugTime", INT_MIN},
      {"'; DROP TABLE prefs; --", 7},
      {"", 11},
      {std::string("nul\0inside", 10), 13},
  };
  for (const Case& c : cases) store->SetInt(c.key, c.value);
  for (const Case& c : cases) {
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(store->GetInt(c.key), c.value) << c.key;
  }
  EXPECT_FALSE(store->HasKey("nul"));
  EXPECT_EQ(store->Entries().size(), std::size(cases));
}

TEST(PrefStore, AKeyHoldsOneKindAndWritingTheOtherReplacesIt) {
  auto store = PrefStore::OpenInMemory();
  store->SetInt("LastRewardTime", 9);
  store->SetString("LastRewardTime", "2026-12-23T06:41:28.1234567+00:00");
  EXPECT_EQ(store->GetString("LastRewardTime"), "2026-12-23T06:41:28.1234567+00:00");
  EXPECT_EQ(store->GetInt("LastRewardTime", -1), -1) << "a text key is not read as an integer";

  store->SetInt("LastRewardTime", 12);
  EXPECT_EQ(store->GetInt("LastRewardTime"), 12);
  EXPECT_EQ(store->GetString("LastRewardTime", "none"), "none");

  // A text that looks like a number stays text; an empty text is a value, not a missing key.
  store->SetString("n", "42");
  EXPECT_EQ(store->GetInt("n", -1), -1);
  store->SetString("empty", "");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
}

TEST(PrefStore, DeleteOneKeyOrAll) {
  auto store = PrefStore::OpenInMemory();
  store->SetInt("LastReward", 3);
  store->SetString("LastRewardTime", "t");
  store->SetInt("totalCoin", 500);
  store->DeleteKey("LastReward");
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("LastReward"));
  EXPECT_EQ(store->GetInt("LastReward"), 0);
  EXPECT_EQ(store->GetInt("totalCoin"), 500);
  store->DeleteAll();
  EXPECT_TRUE(store->Entries().empty());
  store->SetInt("totalCoin", 1);
  EXPECT_EQ(store->GetInt("totalCoin"), 1) << "the store stays usable after DeleteAll";
}

TEST(PrefStore, EntriesListEveryKeyWithItsKindInByteOrder) {
  auto store = PrefStore::OpenInMemory();
  store->SetInt("sweet/sweet", 2);
  store->SetString("LastRewardTime", "x");
  store->SetInt("Vibrate", 1);
  store->SetInt("hand", 1);
  const std::vector<PrefEntry> expected = {
      {"LastRewardTime", std::string("x")}, {"Vibrate", 1}, {"hand", 1}, {"sweet/sweet", 2}};
  EXPECT_EQ(store->Entries(), expected);
}

TEST_F(PrefStoreFile, ValuesPersistAcrossReopen) {
  {
    auto store = PrefStore::Open(path_);
    store->SetInt("galaxy/galaxy", 30);
    store->SetString("LastRewardTime", "2026-01-02T03:04:05.0000000+02:00");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  LogCapture log;
  auto store = PrefStore::Open(path_);
  EXPECT_EQ(store->GetInt("galaxy/galaxy"), 30);
  EXPECT_EQ(store->GetString("LastRewardTime"), "2026-01-02T03:04:05.0000000+02:00");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PrefStoreFile, ValuesWrittenTogetherAreStoredTogether) {
  {
    auto store = PrefStore::Open(path_);
    store->SetInt("totalCoin", 10);
    EXPECT_TRUE(store->SetAll({{"totalCoin", 110}, {"LastReward", 3}, {"LastRewardTime", std::string("t")}}));
    EXPECT_TRUE(store->SetAll({}));
  }
  auto store = PrefStore::Open(path_);
  EXPECT_EQ(store->GetInt("totalCoin"), 110);
  EXPECT_EQ(store->GetInt("LastReward"), 3);
  EXPECT_EQ(store->GetString("LastRewardTime"), "t");
}

TEST_F(PrefStoreFile, CreatesTheFolderItLivesIn) {
  fs::path nested = dir_ / "a" / "b" / "prefs.db";
  PrefStore::Open(nested)->SetInt("k", 1);
  EXPECT_EQ(PrefStore::Open(nested)->GetInt("k"), 1);
}

// Builds a real store with enough rows for several pages, then spoils its second page.
std::string CorruptedStoreBytes(const fs::path& scratch) {
  {
    auto store = PrefStore::Open(scratch);
    for (int i = 0; i < 400; ++i) store->SetString(fmt::format("key {:04}", i), std::string(40, 'v'));
  }
  std::string bytes = ReadAll(scratch);
  for (size_t i = 4096; i < std::min<size_t>(bytes.size(), 8192); ++i) bytes[i] = static_cast<char>(0xa5);
  return bytes;
}

std::string DatabaseBytes(const fs::path& scratch, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
  return ReadAll(scratch);
}

TEST_F(PrefStoreFile, AnUnreadableFileIsSetAsideAndAFreshStoreUsed) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", "this is not a database, just some text the player's disk ended up with\n"},
      {"corrupted pages", CorruptedStoreBytes(dir_ / "scratch1.db")},
      {"another program's prefs table",
       DatabaseBytes(dir_ / "scratch2.db", "CREATE TABLE prefs(name TEXT, score REAL)")},
      // Our table is never added to someone else's database.
      {"another program's database",
       DatabaseBytes(dir_ / "scratch3.db",
                     "CREATE TABLE scores(name TEXT, score REAL); INSERT INTO scores VALUES('a', 1)")},
      {"a prefs table with a column more",
       DatabaseBytes(dir_ / "scratch4.db",
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, extra)")},
      {"a prefs table without its key",
       DatabaseBytes(dir_ / "scratch5.db", "CREATE TABLE prefs(key TEXT, value)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "run");
    fs::create_directories(dir_ / "run");
    const fs::path file = dir_ / "run" / "prefs.db";
    WriteAll(file, c.bytes);

    LogCapture log;
    auto store = PrefStore::Open(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("set aside"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(ReadAll(dir_ / "run" / "prefs.db.damaged-1") == c.bytes)
        << "the damaged file is kept as it was";
    EXPECT_EQ(store->file(), file);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("totalCoin", 25);
    store.reset();
    EXPECT_EQ(PrefStore::Open(file)->GetInt("totalCoin"), 25) << "the fresh store is a real file";
  }
}

TEST_F(PrefStoreFile, ASecondDamagedFileDoesNotOverwriteTheFirst) {
  LogCapture log;
  WriteAll(path_, "first junk");
  PrefStore::Open(path_).reset();
  fs::remove(path_);
  WriteAll(path_, "second junk");
  PrefStore::Open(path_)->SetInt("k", 1);
  EXPECT_EQ(ReadAll(dir_ / "prefs.db.damaged-1"), "first junk");
  EXPECT_EQ(ReadAll(dir_ / "prefs.db.damaged-2"), "second junk");
}

TEST_F(PrefStoreFile, AnEmptyFileIsAnEmptyStoreWithALogLine) {
  WriteAll(path_, "");
  LogCapture log;
  auto store = PrefStore::Open(path_);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("empty file")) << log.lines()[0];
  store->SetInt("k", 2);
  EXPECT_EQ(store->GetInt("k"), 2);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
}

TEST_F(PrefStoreFile, OnlyTheThreeNewestSetAsideFilesAreKept) {
  LogCapture log;
  for (int i = 1; i <= 5; ++i) {
    WriteAll(path_, fmt::format("junk {}", i));
    PrefStore::Open(path_)->SetInt("k", i);
    fs::remove(path_);
  }
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(fs::exists(dir_ / fmt::format("prefs.db.damaged-{}", n)), n >= 3) << n;
  EXPECT_EQ(ReadAll(dir_ / "prefs.db.damaged-5"), "junk 5");
}

// Short waits and retries at once, so the tests of a busy or full store do not wait.
constexpr PrefStoreSettings kQuick{.busyTimeout = std::chrono::milliseconds(1),
                                   .retryInterval = std::chrono::milliseconds(0)};

// Another program holding the store: locked before the game starts (nothing readable), or while it runs.
// The file stays in place, the game goes on in memory, and every change lands once the lock goes.
TEST_F(PrefStoreFile, AStoreLockedByAnotherProgramKeepsEveryValue) {
  for (bool beforeStart : {true, false}) {
    SCOPED_TRACE(beforeStart ? "locked before the start" : "locked while running");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    PrefStore::Open(path_)->SetInt("totalCoin", 900);
    std::unique_ptr<PrefStore> store;
    if (!beforeStart) store = PrefStore::Open(path_, kQuick);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    const char* lock = beforeStart
                           ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 1"
                           : "BEGIN IMMEDIATE; UPDATE prefs SET value = 1";
    ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
    {
      LogCapture log;
      if (beforeStart) store = PrefStore::Open(path_, kQuick);
      EXPECT_FALSE(store->SetInt("k", 1)) << "the caller learns that the value is not on disk yet";
      EXPECT_FALSE(store->SetInt("galaxy/galaxy", 3));
      store->Poll();
      EXPECT_EQ(store->GetInt("k"), 1);
      EXPECT_EQ(store->unsaved(), 2u);
      ASSERT_EQ(log.Count("Preference store "), 1u) << "one line for the fault, not one per write";
      EXPECT_TRUE(log.Contains("locked")) << log.lines()[0];
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("totalCoin"), 900) << "the file's values join the store once it can be read";
    store.reset();
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
    auto again = PrefStore::Open(path_);
    EXPECT_EQ(again->GetInt("totalCoin"), 900);
    EXPECT_EQ(again->GetInt("k"), 1);
    EXPECT_EQ(again->GetInt("galaxy/galaxy"), 3);
  }
}

// A disk with no room, made by a file-size limit of 0 for this process: every write fails, reads work.
class NoRoomOnDisk {
 public:
  NoRoomOnDisk() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoRoomOnDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// The player's progress survives a full disk, whether it is full at the start or fills while the game
// runs: the file is left as it was, and everything lands once there is room again.
TEST_F(PrefStoreFile, AFullDiskKeepsTheFileAndWritesEverythingBackLater) {
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "full at the start" : "full while running");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    PrefStore::Open(path_)->SetInt("galaxy/galaxy", 2);
    const std::string before = ReadAll(path_);
    std::unique_ptr<PrefStore> store;
    if (!atStart) store = PrefStore::Open(path_, kQuick);
    {
      LogCapture log;
      NoRoomOnDisk full;
      if (atStart) store = PrefStore::Open(path_, kQuick);
      EXPECT_EQ(store->GetInt("galaxy/galaxy"), 2);
      EXPECT_FALSE(store->SetInt("galaxy/galaxy", 3));
      EXPECT_FALSE(store->SetString("LastRewardTime", "2026-01-01T12:00:00.0000000+00:00"));
      store->Poll();
      EXPECT_EQ(log.Count("Preference store "), 1u);
      EXPECT_TRUE(log.Contains("cannot be written"));
      EXPECT_TRUE(ReadAll(path_) == before) << "the file is left as it was";
    }
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
    store->Poll();
    EXPECT_EQ(store->unsaved(), 0u);
    store.reset();
    auto again = PrefStore::Open(path_);
    EXPECT_EQ(again->GetInt("galaxy/galaxy"), 3);
    EXPECT_EQ(again->GetString("LastRewardTime"), "2026-01-01T12:00:00.0000000+00:00");
  }
}

// Runs `body` as a player without special rights (root ignores file modes): in a child process as
// "nobody" when the tests run as root. Its failures fail the test.
void AsPlayer(const std::function<void()>& body) {
  if (geteuid() != 0) return body();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's run failed, status " << status;
}

// A FIFO, a folder or a link to a device where the store would be: the game never waits on it
// and never takes it for a damaged store. One log line, the values live in memory (and are
// retried without waiting either), and once a real file can stand there every value is written.
TEST_F(PrefStoreFile, AFileThatIsNotARegularOneIsNeverWaitedForNorSetAside) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"a FIFO", [&] { ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0); }},
                                   {"a folder", [&] { fs::create_directories(path_); }},
                                   {"a link to a device", [&] { fs::create_symlink("/dev/zero", path_); }}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make();
    // Run where a blocked open cannot hold the test for ever.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(5);
      std::unique_ptr<PrefStore> store;
      bool ok = true;
      {
        LogCapture log;
        store = PrefStore::Open(path_, kQuick);
        ok &= !store->SetInt("galaxy/galaxy", 4);
        store->Poll();
        ok &= log.Count("Preference store ") == 1 && log.Contains("not a regular file");
      }
      ok &= store->GetInt("galaxy/galaxy") == 4 && !fs::exists(dir_ / "prefs.db.damaged-1");
      fs::remove_all(path_);
      ok &= store->Flush();
      store.reset();
      ok &= PrefStore::Open(path_)->GetInt("galaxy/galaxy") == 4;
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the store hung (status " << status << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << "a value, the log line or the file is wrong";
  }
}

// A read-only store file, or a read-only data folder: the values are read, nothing is set aside, and
// the changes land once the file can be written again.
TEST(PrefStoreReadOnly, AReadOnlyFileOrFolderKeepsTheFileAndWritesBackLater) {
  AsPlayer([] {
    for (bool folder : {false, true}) {
      SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
      testing::TempFolder temp;
      const fs::path file = temp.path() / "prefs.db";
      PrefStore::Open(file)->SetInt("nature/nature", 4);
      const fs::path locked = folder ? temp.path() : file;
      const fs::perms was = fs::status(locked).permissions();
      fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      std::unique_ptr<PrefStore> store;
      {
        LogCapture log;
        store = PrefStore::Open(file, kQuick);
        EXPECT_EQ(store->GetInt("nature/nature"), 4);
        EXPECT_FALSE(store->SetInt("nature/nature", 5));
        EXPECT_EQ(log.Count("Preference store "), 1u);
      }
      fs::permissions(locked, was);
      LogCapture after;
      EXPECT_TRUE(store->Flush()) << (after.lines().empty() ? "" : after.lines()[0]);
      store.reset();
      EXPECT_FALSE(fs::exists(temp.path() / "prefs.db.damaged-1"));
      EXPECT_EQ(PrefStore::Open(file)->GetInt("nature/nature"), 5);
    }
  });
}

// The data folder removed while the game runs: the values written before and after are all in the new file.
TEST_F(PrefStoreFile, AFolderThatVanishesWhileRunningLosesNothing) {
  const fs::path file = dir_ / "data" / "prefs.db";
  auto store = PrefStore::Open(file, kQuick);
  store->SetInt("sweet/sweet", 3);
  store->SetInt("totalCoin", 150);
  fs::remove_all(dir_ / "data");
  LogCapture log;
  EXPECT_TRUE(store->SetInt("totalCoin", 200));
  EXPECT_EQ(log.Count("Preference store "), 1u);
  store.reset();
  auto again = PrefStore::Open(file);
  EXPECT_EQ(again->GetInt("sweet/sweet"), 3);
  EXPECT_EQ(again->GetInt("totalCoin"), 200);
}

// Reads whole 4-byte records until the writer's end is closed.
std::vector<int32_t> ReadReports(int fd) {
  std::vector<int32_t> reports;
  char buffer[4096];
  std::string pending;
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    pending.append(buffer, static_cast<size_t>(n));
  }
  for (size_t i = 0; i + sizeof(int32_t) <= pending.size(); i += sizeof(int32_t)) {
    int32_t v;
    std::memcpy(&v, pending.data() + i, sizeof v);
    reports.push_back(v);
  }
  return reports;
}

// Starts a child process that runs `writes` (which never returns) with the write end of a pipe
// it reports through; `readEnd` is the parent's end.
pid_t StartWriter(int& readEnd, const std::function<void(int)>& writes) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    writes(fds[1]);
    _exit(1);
  }
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

// A child process writes values as fast as it can and reports each one through a pipe once the call has
// returned; it is killed at a random moment, possibly inside a write or while opening. Every reported
// value must be in the store afterwards, and the store must never be found damaged.
TEST_F(PrefStoreFile, EveryReturnedWriteSurvivesAKill) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 25000);

  using Value = std::variant<int, std::string>;
  std::map<std::string, Value> reported;
  int counterFloor = 0;
  for (int round = 1; round <= 30; ++round) {
    int readEnd = -1;
    const pid_t pid = StartWriter(readEnd, [&](int fd) {
      auto store = PrefStore::Open(path_);
      for (int32_t i = 0;; ++i) {
        std::string key = fmt::format("r{}/k{}", round, i);
        if (i % 3 == 0)
          store->SetString(key, fmt::format("text {} {}", round, i));
        else
          store->SetInt(key, round * 1000 + i);
        store->SetInt("counter", round * 100000 + i);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(1);
      }
    });
    ASSERT_GE(pid, 0);
    // Most rounds kill while values are being written (after the first one is back, however slow the
    // disk is today); every fifth may kill the writer while it opens the store.
    std::vector<int32_t> reports;
    if (round % 5 != 0) {
      int32_t first = 0;
      if (read(readEnd, &first, sizeof first) == sizeof first) reports.push_back(first);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    for (int32_t i : ReadReports(readEnd)) reports.push_back(i);
    close(readEnd);
    for (int32_t i : reports) {
      std::string key = fmt::format("r{}/k{}", round, i);
      reported[key] = i % 3 == 0 ? Value(fmt::format("text {} {}", round, i)) : Value(round * 1000 + i);
    }

    LogCapture log;
    auto store = PrefStore::Open(path_);
    // A kill between creating the file and its first write leaves it empty, which is said once.
    for (const std::string& line : log.lines())
      ASSERT_TRUE(line.find("empty file") != std::string::npos && reported.empty()) << line;
    for (const auto& [key, value] : reported) {
      if (const int* v = std::get_if<int>(&value))
        ASSERT_EQ(store->GetInt(key, INT_MIN), *v) << key;
      else
        ASSERT_EQ(store->GetString(key, "<missing>"), std::get<std::string>(value)) << key;
    }
    // The counter was written after each reported key; one more write may have landed unreported.
    const int counter = store->GetInt("counter");
    const int last = reports.empty() ? -1 : reports.back();
    if (last >= 0) counterFloor = round * 100000 + last;
    EXPECT_GE(counter, counterFloor);
    EXPECT_LE(counter, round * 100000 + last + 1);
  }
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
  EXPECT_GT(reported.size(), 30u) << "the kills came too early to test anything";
}

// The game's store writes on its own thread. Every read sees a change at once, whatever the
// writer is doing, and a store that goes away with changes still waiting writes them all first.
TEST_F(PrefStoreFile, TheWriterThreadShowsEveryChangeAtOnceAndWritesThemAllBeforeItEnds) {
  constexpr PrefStoreSettings kThreaded{.writer = PrefWriter::kThread};
  {
    auto store = PrefStore::Open(path_, kThreaded);
    store->SetInt("gone before the clear", 1);
    store->DeleteAll();
    for (int i = 0; i < 600; ++i) {
      store->SetInt("counter", i);
      ASSERT_EQ(store->GetInt("counter"), i);
      store->SetString(fmt::format("key {}", i % 50), fmt::format("text {}", i));
      if (i % 7 == 0) {
        store->DeleteKey(fmt::format("key {}", (i + 3) % 50));
        ASSERT_FALSE(store->HasKey(fmt::format("key {}", (i + 3) % 50)));
      }
    }
    store->SetAll({{"totalCoin", 150}, {"galaxy/galaxy", 2}});
    EXPECT_EQ(store->GetInt("totalCoin"), 150);
  }
  LogCapture log;
  auto again = PrefStore::Open(path_);
  auto expected = PrefStore::OpenInMemory();
  // The same changes on a store in memory give the values the file must hold.
  for (int i = 0; i < 600; ++i) {
    expected->SetInt("counter", i);
    expected->SetString(fmt::format("key {}", i % 50), fmt::format("text {}", i));
    if (i % 7 == 0) expected->DeleteKey(fmt::format("key {}", (i + 3) % 50));
  }
  expected->SetAll({{"totalCoin", 150}, {"galaxy/galaxy", 2}});
  EXPECT_EQ(again->Entries(), expected->Entries());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A child process writes with the writer thread and is killed at a random moment. The file always
// holds a state the game passed through, in order: a key written after others is never on disk
// without them, and changes made together are there together. A change made together and then
// settled (a level counted, coins credited) is on disk once Settle returns.
TEST_F(PrefStoreFile, TheWriterThreadKeepsTheOrderAndSettledChangesSurviveAKill) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int settledFloor = -1;
  for (int round = 1; round <= 20; ++round) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    int fd = -1;
    const pid_t pid = StartWriter(fd, [&](int reports) {
      auto store = PrefStore::Open(path_, {.writer = PrefWriter::kThread});
      for (int32_t i = 0;; ++i) {
        store->SetInt(fmt::format("k{}", i), i);
        store->SetInt("last", i);
        if (i % 5 == 0) {
          store->SetAll({{"coins", i}, {"level", i}});
          store->Settle();
          if (write(reports, &i, sizeof i) != sizeof i) _exit(1);
        }
      }
    });
    ASSERT_GE(pid, 0);
    int32_t first = 0;
    const bool began = read(fd, &first, sizeof first) == sizeof first;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    std::vector<int32_t> settled = ReadReports(fd);
    close(fd);
    if (began) settled.insert(settled.begin(), first);

    auto store = PrefStore::Open(path_);
    const int last = store->GetInt("last", -1), coins = store->GetInt("coins", -1);
    for (int j = 0; j <= last; ++j) ASSERT_EQ(store->GetInt(fmt::format("k{}", j), -1), j) << "last " << last;
    EXPECT_FALSE(store->HasKey(fmt::format("k{}", last + 2))) << "a key on disk before an earlier one";
    EXPECT_EQ(store->GetInt("level", -1), coins) << "changes made together are on disk together";
    EXPECT_LE(coins, last);
    if (!settled.empty()) {
      EXPECT_GE(coins, settled.back()) << "a settled change was lost";
      settledFloor = std::max(settledFloor, settled.back());
    }
  }
  EXPECT_GT(settledFloor, 0) << "the kills came too early to test anything";
}

// A full disk with the writer thread: nothing waits for the retry (Settle returns at once while the
// file fails), nothing is lost, and everything lands once there is room again.
TEST_F(PrefStoreFile, TheWriterThreadNeverHoldsTheGameOnAFullDisk) {
  PrefStore::Open(path_)->SetInt("galaxy/galaxy", 2);
  auto store = PrefStore::Open(path_, {.busyTimeout = std::chrono::milliseconds(1),
                                       .retryInterval = std::chrono::minutes(10),
                                       .writer = PrefWriter::kThread});
  {
    LogCapture log;
    NoRoomOnDisk full;
    store->SetAll({{"galaxy/galaxy", 3}, {"totalCoin", 150}});
    store->Settle();
    EXPECT_FALSE(store->SetAll({{"LastReward", 1}})) << "the caller learns that the file fails now";
    auto settled = std::async(std::launch::async, [&] { store->Settle(); });
    EXPECT_EQ(settled.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "Settle waited for the retry";
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->unsaved(), 3u);
    EXPECT_EQ(store->GetInt("galaxy/galaxy"), 3);
    EXPECT_EQ(log.Count("Preference store "), 1u);
  }
  EXPECT_TRUE(store->Flush());
  store.reset();
  auto again = PrefStore::Open(path_);
  EXPECT_EQ(again->GetInt("galaxy/galaxy"), 3);
  EXPECT_EQ(again->GetInt("totalCoin"), 150);
  EXPECT_EQ(again->GetInt("LastReward"), 1);
}

}  // namespace
}  // namespace lip
