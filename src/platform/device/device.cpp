#include "platform/device/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/core_state.h"
#include "platform/core/log.h"
#include "platform/core/text_compare.h"
#include "platform/device/device_state.h"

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

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? std::filesystem::path(home) : std::filesystem::path();
}

// One entry of the desktop's user-dirs.dirs, written as a shell assignment:
//   XDG_PICTURES_DIR="$HOME/Bilder"
// The value is quoted, with backslash escapes, and is either $HOME-relative or absolute; any other
// form is not a folder by the file's rules and is passed over. The last entry of a name wins, as
// when the desktop's own tools read the file.
std::filesystem::path UserDirsEntry(const std::filesystem::path& file, std::string_view name,
                                    const std::filesystem::path& home) {
  std::ifstream in(file);
  std::filesystem::path found;
  for (std::string line; std::getline(in, line);) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] == '#') continue;
    std::string_view rest = std::string_view(line).substr(at);
    if (rest.substr(0, name.size()) != name || rest.substr(name.size(), 2) != "=\"") continue;
    rest.remove_prefix(name.size() + 2);
    std::string value;
    bool closed = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        value += rest[++i];
      } else if (rest[i] == '"') {
        closed = true;
        break;
      } else {
        value += rest[i];
      }
    }
    if (!closed) continue;
    constexpr std::string_view kHome = "$HOME";
    if (std::string_view(value).substr(0, kHome.size()) == kHome &&
        (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      if (home.empty()) continue;
      const std::string under = value.substr(std::min(value.size(), kHome.size() + 1));
      found = under.empty() ? home : home / under;
    } else if (!value.empty() && value[0] == '/') {
      found = value;
    }
  }
  return found;
}

std::string& ProgramNameSlot() { return CoreShared().programName; }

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
      cache_{DefaultCacheFolder()},
      state_{DefaultStateFolder()} {}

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

std::filesystem::path Device::DefaultStateFolder(std::string_view program) {
  return XdgFolder("XDG_STATE_HOME", ".local/state", "state", program);
}

std::filesystem::path Device::PicturesFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && pictures[0] == '/') return pictures;
  const std::filesystem::path home = HomeFolder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path configFolder = config && config[0] == '/' ? std::filesystem::path(config)
                                             : home.empty()             ? home
                                                                        : home / ".config";
  if (!configFolder.empty()) {
    std::filesystem::path entry = UserDirsEntry(configFolder / "user-dirs.dirs", "XDG_PICTURES_DIR", home);
    if (!entry.empty()) return entry;
  }
  return home.empty() ? home : home / "Pictures";
}

bool Device::MoveOldFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec) || std::filesystem::exists(to, ec)) return false;
  std::filesystem::create_directories(to.parent_path(), ec);
  ec.clear();
  std::filesystem::rename(from, to, ec);
  if (ec == std::errc::cross_device_link) {
    ec.clear();
    if (std::filesystem::copy_file(from, to, ec)) std::filesystem::remove(from, ec);
  }
  if (ec) {
    LogWarning("{} could not be moved to {}: {}", from.string(), to.string(), ec.message());
    return false;
  }
  LogInfo("{} moved to {}", from.string(), to.string());
  return true;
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

Device& GetDevice() { return DeviceShared().device; }

}  // namespace lip
