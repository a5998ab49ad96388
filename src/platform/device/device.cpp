/*
 * Reads the machine's facts from the system, derives the program's data and cache folders from the
 * environment, and passes vibrate and open requests to hooks. Addresses and folders are checked
 * first, then recorded, then given to the hook; with no hook set, an accepted request is only
 * recorded and still returns true. Folders are created when first asked for, not when the device
 * is made.
 */
#include "platform/device/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/text_compare.h"

namespace lip {
namespace {

int MachineMemoryMb() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for a value it cannot tell; the memory then reads as 0.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 2097152 pages of
  // 4096 bytes give 8192 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string MachineSystemText() {
  utsname u{};
  if (uname(&u) != 0) return "Unknown";
  return std::string(u.sysname) + " " + u.release;
}

// The XDG rules: the variable when it holds an absolute path, else the folder under the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* underHome, const char* kind,
                                std::string_view program) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return std::filesystem::path(value) / program;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / underHome / program;
  // No home folder at all (a bare service account): keep the files beside the temporary ones.
  std::error_code ec;
  // Here kind keeps data and cache apart, as in /tmp/engine/data and /tmp/engine/cache.
  return std::filesystem::temp_directory_path(ec) / program / kind;
}

std::string& ProgramNameSlot() {
  static std::string name = "engine";
  return name;
}

bool IsWebAddress(std::string_view url) {
  size_t hostStart;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
    return false;
  // A space or control character is never part of a well-formed address.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace

Device::Device()
    : systemMemoryMb_(MachineMemoryMb()),
      operatingSystem_(MachineSystemText()),
      data_{DefaultDataFolder()},
      cache_{DefaultCacheFolder()} {}

// Affects only default folders worked out afterwards; a Device that already exists keeps the paths
// it was built with.
void Device::SetProgramName(std::string name) { ProgramNameSlot() = std::move(name); }
const std::string& Device::ProgramName() { return ProgramNameSlot(); }

std::filesystem::path Device::DefaultDataFolder(std::string_view program) {
  return XdgFolder("XDG_DATA_HOME", ".local/share", "data", program);
}
std::filesystem::path Device::DefaultCacheFolder(std::string_view program) {
  return XdgFolder("XDG_CACHE_HOME", ".cache", "cache", program);
}

void Device::Vibrate() {
  ++vibrateCount_;
  if (vibrateHook_) vibrateHook_();
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogWarning("Refused to open {:?}: only http and https addresses are opened", url);
    return false;
  }
  openedUrls_.emplace_back(url);
  if (openUrlHook_) openUrlHook_(openedUrls_.back());
  return true;
}

bool Device::OpenFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // With ec passed, is_directory returns false on an error instead of throwing, so a missing
  // folder is refused like a plain file.
  if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
    LogWarning("Refused to open {:?}: not an absolute path of a folder", folder.string());
    return false;
  }
  openedFolders_.push_back(folder);
  if (openFolderHook_) openFolderHook_(folder);
  return true;
}

const std::filesystem::path& Device::Use(Folder& folder) {
  if (!folder.created) {
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    // Tried once: the files written there will fail and log on their own.
    if (ec) LogWarning("Cannot create folder {}: {}", folder.path.string(), ec.message());
    // Set after a failure too; SetDataFolder and SetCacheFolder clear it, so a new path gets its
    // own try.
    folder.created = true;
  }
  return folder.path;
}

Device& GetDevice() {
  static Device device;
  return device;
}

}  // namespace lip
