// One run of the game per data folder. Two copies on one folder would each write the values they
// hold over the other's (progress going back, photos of another run), so the first copy holds an
// advisory lock on a file in the folder for as long as its process lives, and a second copy learns
// that it is there and stops before it reads or writes anything. The system releases the lock when
// the process ends in any way (a kill, a crash), so a lock never outlives its run.
#pragma once

#include <filesystem>
#include <string>

namespace lip {

enum class FolderLock {
  kHeld,    // this process holds the folder's lock until it ends
  kInUse,   // another process holds it
  kNoLock,  // the lock file cannot be made or locked (a read-only folder): `why` says why
};

// Takes the lock of `folder` (its file `lockName`), for the rest of the process's life.
FolderLock LockFolderForLife(const std::filesystem::path& folder, const std::string& lockName,
                             std::string& why);

}  // namespace lip
