// Files put in place whole: a write or a copy reaches the disk before its name does and its
// folder after it, a new file never takes a name something already holds, a failed copy leaves
// nothing behind, and what a killed copy left is removed only when its run has ended.
#include "platform/core/file_bytes.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

// The disk's side of the calls, seen from inside the process: this program's own fsync, rename
// and renameat2 stand in front of the C library's (the program is searched first), note what
// reached the disk in which order, and hand each call on.
namespace {

std::mutex journalMutex;
bool journalOn = false;
std::vector<std::string> journal;

void Note(std::string entry) {
  std::lock_guard lock(journalMutex);
  if (journalOn) journal.push_back(std::move(entry));
}

std::string PathOf(int fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string("?");
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  const int rc = real(fd);
  if (rc == 0) Note("sync " + PathOf(fd));
  return rc;
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  const int rc = real(from, to);
  if (rc == 0) Note(std::string("rename ") + from + " > " + to);
  return rc;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  const int rc = real(fromDir, from, toDir, to, flags);
  if (rc == 0) Note(std::string("rename ") + from + " > " + to);
  return rc;
}

namespace lip {
namespace {

namespace fs = std::filesystem;

class Journal {
 public:
  Journal() {
    std::lock_guard lock(journalMutex);
    journal.clear();
    journalOn = true;
  }
  ~Journal() {
    std::lock_guard lock(journalMutex);
    journalOn = false;
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(journalMutex);
    return journal;
  }
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string Picture(size_t bytes) {
  std::string s(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) s[i] = static_cast<char>(i * 7);
  return s;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Numbered(uint64_t n) { return "shot " + std::to_string(n) + ".png"; }

// A power cut right after the call must find the whole file: its bytes are synced before the
// rename gives them the name, and the folder is synced after it so the name itself stays.
TEST(FileOnDisk, TheBytesReachTheDiskBeforeTheNameAndTheFolderAfterIt) {
  testing::TempFolder dir;
  const fs::path folder = fs::canonical(dir.path());
  const fs::path source = Write(folder / "picture", Picture(10000));
  struct Case {
    const char* what;
    std::function<fs::path()> write;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a write over a file",
            [&] {
              const std::string bytes = Picture(3000);
              EXPECT_TRUE(
                  WriteFileBytes(folder / "window.json",
                                 std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
              return folder / "window.json";
            }},
           {"a copy as a new file", [&] {
              std::string error;
              auto copy = CopyIntoNewFile(source, folder / "copies", Numbered, 1, 9, error);
              EXPECT_TRUE(copy) << error;
              return copy ? copy->path : fs::path();
            }}}) {
    SCOPED_TRACE(c.what);
    fs::create_directories(folder / "copies");
    Journal j;
    const fs::path placed = c.write();
    const std::vector<std::string> e = j.entries();
    const auto renamed = std::find_if(e.begin(), e.end(), [&](const std::string& s) {
      return s.starts_with("rename ") && s.ends_with(" > " + placed.string());
    });
    ASSERT_NE(renamed, e.end()) << ::testing::PrintToString(e);
    const std::string temp = renamed->substr(7, renamed->size() - 7 - 3 - placed.string().size());
    EXPECT_NE(std::find(e.begin(), renamed, "sync " + temp), renamed)
        << "the bytes were not on the disk before the rename: " << ::testing::PrintToString(e);
    EXPECT_NE(std::find(renamed, e.end(), "sync " + placed.parent_path().string()), e.end())
        << "the folder was not synced after the rename: " << ::testing::PrintToString(e);
  }
}

// The first free name is taken, whatever holds the names before it (a file, a folder), and no
// file is ever replaced; when every name is taken nothing is left behind.
TEST(FileOnDisk, ACopyTakesTheFirstFreeNameAndNeverReplacesAnything) {
  testing::TempFolder dir;
  const fs::path source = Write(dir.path() / "picture", Picture(5000));
  const fs::path folder = dir.path() / "copies";
  fs::create_directories(folder / Numbered(2));
  Write(folder / Numbered(1), "someone's file");
  std::string error;
  auto copy = CopyIntoNewFile(source, folder, Numbered, 1, 4, error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(copy->path, folder / Numbered(3));
  EXPECT_EQ(copy->number, 3u);
  EXPECT_EQ(ReadAll(copy->path), Picture(5000));
  EXPECT_EQ(ReadAll(folder / Numbered(1)), "someone's file");
  ASSERT_TRUE(CopyIntoNewFile(source, folder, Numbered, 1, 4, error));
  EXPECT_FALSE(CopyIntoNewFile(source, folder, Numbered, 1, 4, error));
  EXPECT_EQ(error, "no free file name");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{Numbered(1), Numbered(2), Numbered(3), Numbered(4)}))
      << "no temporary file is left";
}

// A copy cut short (here a file-size limit, as a full disk cuts it) leaves neither half a picture
// under its name nor its temporary file, and says why.
TEST(FileOnDisk, ACopyCutShortLeavesNothing) {
  testing::TempFolder dir;
  const fs::path source = Write(dir.path() / "picture", Picture(60000));
  const fs::path folder = dir.path() / "copies";
  fs::create_directories(folder);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{24576, 24576};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool copied = CopyIntoNewFile(source, folder, Numbered, 1, 9, error).has_value();
    _exit(copied ? 1 : error.empty() ? 2 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::is_empty(folder)) << ::testing::PrintToString(Names(folder));
}

// A FIFO where the temporary file of a write would go never holds the writer (a capture's worker,
// and the end of the run that waits for it): the write fails and the target keeps what it held.
TEST(FileOnDisk, AFifoInTheTemporaryFilesPlaceIsNeverWaitedFor) {
  testing::TempFolder dir;
  const fs::path target = Write(dir.path() / "window.json", "before");
  ASSERT_EQ(mkfifo((dir.path() / "window.json.part").c_str(), 0644), 0);
  // Run where a blocked open cannot hold the test for ever.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(5);
    const std::string bytes = "after";
    _exit(WriteFileBytes(target, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
              ? 1
              : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the write hung (status " << status << ")";
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the write claimed to be done";
  EXPECT_EQ(ReadAll(target), "before");
}

// Left temporary files go; others' files stay. In a shared folder only those of ended runs go.
TEST(FileOnDisk, LeftTemporaryFilesAreRemovedOnlyWhenTheirRunHasEnded) {
  testing::TempFolder dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "photos" / ".small");
  for (const char* name : {"photo.png.part", "photos/.photo-20260101-120000-3.png.123.part",
                           "photos/.small/photo-20260101-120000-2.png.part"})
    Write(data / name, "half");
  for (const char* name : {"prefs.db", "photos/photo-20260101-120000-2.png", "photos/notes.part.txt"})
    Write(data / name, "kept");
  fs::create_directories(data / "folder.part");
  EXPECT_EQ(RemoveLeftTemporaryFilesBelow(data), 3);
  EXPECT_EQ(Names(data), (std::vector<std::string>{"folder.part", "photos", "prefs.db"}));
  EXPECT_EQ(Names(data / "photos"),
            (std::vector<std::string>{".small", "notes.part.txt", "photo-20260101-120000-2.png"}));
  EXPECT_TRUE(fs::is_empty(data / "photos" / ".small"));

  // The pictures folder is shared: a copy of a run that still goes on stays.
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const fs::path pictures = dir.path() / "Pictures";
  fs::create_directories(pictures);
  const std::string mine = ".shot 1.png." + std::to_string(getpid()) + ".part";
  const std::string gone = ".shot 1.png." + std::to_string(ended) + ".part";
  for (const std::string& name :
       {mine, gone, std::string(".other 1.png.1.part"), std::string(".shot 2.png.part")})
    Write(pictures / name, "half");
  EXPECT_EQ(RemoveLeftTemporaryFiles(pictures, "shot ", true), 1);
  EXPECT_EQ(Names(pictures), (std::vector<std::string>{".other 1.png.1.part", mine, ".shot 2.png.part"}));
}

}  // namespace
}  // namespace lip
