#include "platform/core/file_bytes.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lip {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

constexpr std::string_view kTemporarySuffix = ".part";

std::error_code LastError() { return {errno, std::generic_category()}; }

// A descriptor closed at the end of its scope unless it was closed (and checked) before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Some file systems report a failed write only here.
  std::error_code Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : LastError();
  }

 private:
  int fd_;
};

std::error_code WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
    data += n;
    size -= static_cast<size_t>(n);
  }
  return {};
}

// The bytes written to a fresh file, on the disk once this returns without an error.
std::error_code WriteDurably(const fs::path& path, const std::function<std::error_code(int fd)>& fill) {
  // Never waits on a FIFO that stands in the temporary file's place.
  Descriptor out(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
  if (!out.ok()) return LastError();
  struct stat st;
  if (::fstat(out.get(), &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  if (std::error_code ec = fill(out.get())) return ec;
  if (::fsync(out.get()) != 0) return LastError();
  return out.Close();
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Renames `from` to `to` unless something already has that name (then file_exists).
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
  // A file system without the flag: a hard link never replaces a name either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return {};
  }
  if (errno != EPERM && errno != ENOSYS) return LastError();
  // Nor hard links (a FAT stick): the name is checked, then taken.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return std::make_error_code(std::errc::file_exists);
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

// The process a temporary file CopyIntoNewFile made belongs to, from its name; 0 when it has none.
pid_t ProcessOf(std::string_view name) {
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size() || name.size() - dot > 11) return 0;
  long long pid = 0;
  for (char c : name.substr(dot + 1)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, uint64_t maxBytes) {
  out.clear();
  std::error_code ec;
  // The error_code overload gives false on a failed query instead of throwing. Directories are
  // turned away here too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    LogWarning("file '{}': not found", path.string());
    return false;
  }
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    LogWarning("file '{}': cannot be opened", path.string());
    return false;
  }
  // Read in pieces instead of trusting the size up front: the file may still be growing (a capture
  // being written) and a special file reports no size at all.
  uint8_t buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
    // Tested before the piece is added, so out never grows past maxBytes. With a limit of 100000,
    // a first piece of 65536 fits and a second of 34465 is refused; a file of exactly 100000
    // passes.
    if (out.size() + n > maxBytes) {
      LogWarning("file '{}': larger than {} bytes, not read", path.string(), maxBytes);
      out.clear();
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  // fread gives 0 both at the end of the file and on an error; ferror tells them apart.
  if (std::ferror(f.get())) {
    LogWarning("file '{}': read error", path.string());
    out.clear();
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  fs::path temp = path;
  temp += kTemporarySuffix;
  std::error_code ec =
      WriteDurably(temp, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
  if (ec) {
    LogError("file '{}': not written: {}", path.string(), WriteFailureText(ec, FolderOf(path), bytes.size()));
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    LogError("file '{}': cannot replace: {}", path.string(), ec.message());
    fs::remove(temp, ec);
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.ok() && ::fsync(dir.get()) == 0;
}

std::string WriteFailureText(const std::error_code& error, const std::filesystem::path& folder,
                             uintmax_t neededBytes) {
  std::error_code spaceError;
  const fs::space_info space = fs::space(folder, spaceError);
  const bool full = error == std::errc::no_space_on_device || error.value() == EDQUOT ||
                    (!spaceError && space.available < neededBytes);
  if (!full) return error.message();
  if (spaceError) return "the disk is full";
  return fmt::format("the disk is full: {} KB free, {} KB needed", space.available / 1024,
                     (neededBytes + 1023) / 1024);
}

std::optional<NewFile> CopyIntoNewFile(const std::filesystem::path& source,
                                       const std::filesystem::path& folder,
                                       const std::function<std::string(uint64_t)>& nameOf, uint64_t first,
                                       uint64_t last, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // The picture is read as it stands, whatever replaces it meanwhile.
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st;
  if (!in.ok() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = in.ok() ? "the picture is not a file" : LastError().message();
    return std::nullopt;
  }
  const fs::path temp = folder / fmt::format(".{}.{}{}", nameOf(first), ::getpid(), kTemporarySuffix);
  ec = WriteDurably(temp, [&in](int fd) {
    uint8_t buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return LastError();
      if (n == 0) return std::error_code();
      if (std::error_code written = WriteAll(fd, buffer, static_cast<size_t>(n))) return written;
    }
  });
  auto failed = [&](const std::error_code& why) -> std::optional<NewFile> {
    error = WriteFailureText(why, folder, static_cast<uintmax_t>(st.st_size));
    std::error_code ignored;
    fs::remove(temp, ignored);
    return std::nullopt;
  };
  if (ec) return failed(ec);
  for (uint64_t n = first; n <= last && n >= first; ++n) {
    const fs::path target = folder / nameOf(n);
    ec = RenameNoReplace(temp, target);
    if (ec == std::errc::file_exists) continue;
    if (ec) return failed(ec);
    SyncFolder(folder);
    return NewFile{target, n};
  }
  failed(std::make_error_code(std::errc::file_exists));
  error = "no free file name";
  return std::nullopt;
}

int RemoveLeftTemporaryFiles(const std::filesystem::path& folder, std::string_view namePrefix,
                             bool onlyOfEndedProcesses) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.ends_with(kTemporarySuffix)) continue;
    if (!namePrefix.empty() && !(name.size() > namePrefix.size() + 1 && name[0] == '.' &&
                                 std::string_view(name).substr(1).starts_with(namePrefix)))
      continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (onlyOfEndedProcesses) {
      const pid_t pid = ProcessOf(name);
      if (pid == 0 || !(::kill(pid, 0) != 0 && errno == ESRCH)) continue;
    }
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

int RemoveLeftTemporaryFilesBelow(const std::filesystem::path& folder) {
  int removed = RemoveLeftTemporaryFiles(folder);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_symlink(typeError) || !it->is_directory(typeError)) continue;
    removed += RemoveLeftTemporaryFiles(it->path());
    if (it.depth() >= 1) it.disable_recursion_pending();
  }
  return removed;
}

}  // namespace lip
