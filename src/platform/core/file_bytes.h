// Whole files as bytes, for the decoders of pictures and sounds and for captures, and new files put
// in place whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lip {

// A missing or unreadable file, or one larger than maxBytes, logs one line and gives false.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   uint64_t maxBytes = uint64_t{256} << 20);
// Writes a temporary file beside the target ("<target>.part"), flushes it to the disk and renames it
// over the target, then flushes the folder, so a reader never sees half a file, a failed write
// leaves the old file as it was, and a power cut after the call cannot leave an empty file. Logs
// and gives false on failure.
bool WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Flushes a folder's entries (a file renamed or made there) to the disk, where the platform offers it.
bool SyncFolder(const std::filesystem::path& folder);

// Why a write into `folder` failed, in words the player can act on: "the disk is full: 12 KB free,
// 60 KB needed" when it ran out of room (a full disk often reports only an I/O error), else the
// system's own text.
std::string WriteFailureText(const std::error_code& error, const std::filesystem::path& folder,
                             uintmax_t neededBytes);

struct NewFile {
  std::filesystem::path path;
  uint64_t number = 0;  // the number whose name it took
};

// Copies `source` into `folder` as a new file under the first of nameOf(first) .. nameOf(last)
// that nothing in the folder holds (a file or a folder of that name is passed over, never
// replaced). The bytes go into a hidden temporary file in that folder (".<name>.<process>.part"),
// which is flushed to the disk and renamed into place, and the folder is flushed after it: the
// folder never shows half a copy, even after a kill or a power cut. On failure nothing is left
// behind and `error` says why (WriteFailureText).
std::optional<NewFile> CopyIntoNewFile(const std::filesystem::path& source,
                                       const std::filesystem::path& folder,
                                       const std::function<std::string(uint64_t)>& nameOf, uint64_t first,
                                       uint64_t last, std::string& error);

// Removes the temporary files a killed copy or write left in `folder` (regular files named "*.part";
// with `namePrefix`, only hidden ones CopyIntoNewFile made for names starting so). With
// `onlyOfEndedProcesses`, a temporary file of a process still running stays (a folder other
// copies of the game may be writing into). Returns how many were removed.
int RemoveLeftTemporaryFiles(const std::filesystem::path& folder, std::string_view namePrefix = {},
                             bool onlyOfEndedProcesses = false);
// The same for `folder` and the folders in it, two levels down (links to folders are not followed):
// for a folder only this process writes to.
int RemoveLeftTemporaryFilesBelow(const std::filesystem::path& folder);

}  // namespace lip
