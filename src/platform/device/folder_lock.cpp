#include "platform/device/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lip {

FolderLock LockFolderForLife(const std::filesystem::path& folder, const std::string& lockName,
                             std::string& why) {
  const std::filesystem::path file = folder / lockName;
  // Never waits, never follows a link out of the folder, and never reaches a program this one starts.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return FolderLock::kNoLock;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
    ::close(fd);
    return FolderLock::kNoLock;
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock::kInUse;
    why = std::strerror(error);
    return FolderLock::kNoLock;
  }
  // The descriptor stays open on purpose: the lock ends with the process, after everything it
  // writes at its end (the store's last values) is written.
  return FolderLock::kHeld;
}

}  // namespace lip
