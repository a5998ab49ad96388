/*
 * Moves whole files between disk and memory. Both directions report failure with a log line and a
 * false result, and neither leaves a partial result: a failed read empties the output vector, a
 * failed write removes its temporary file. Open handles sit in a unique_ptr, so early returns
 * close them.
 */
#include "platform/core/file_bytes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace lip {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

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
  std::filesystem::path temp = path;
  temp += ".part";
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) {
      LogError("file '{}': cannot be created", path.string());
      return false;
    }
    // An empty span may hold a null pointer, so fwrite is skipped and an empty file results.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fflush(f.get()) == 0 && ok;
    // Closed by hand because closing can still report a failed write. release() keeps the deleter
    // from closing the handle twice.
    if (std::fclose(f.release()) != 0) ok = false;
    if (!ok) {
      LogError("file '{}': write failed", path.string());
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Logged before the remove below, which overwrites ec.
    LogError("file '{}': cannot replace: {}", path.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace lip
