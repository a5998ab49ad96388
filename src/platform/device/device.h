// Facts and services of the device the game runs on: memory, system text, reachability, vibration,
// opening an address, quitting, and the data and cache folders. Every fact can be set, so tests and
// headless runs describe the device they want; a backend hooks in the real vibration and URL opener.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lip {

enum class Reachability { kNotReachable, kViaCarrier, kViaLocalNetwork };

class Device {
 public:
  // Starts with this machine's memory and system text, reachable through the local network, and the
  // default folders (not created until first used).
  Device();

  int systemMemoryMb() const { return systemMemoryMb_; }
  void SetSystemMemoryMb(int mb) { systemMemoryMb_ = mb; }
  const std::string& operatingSystem() const { return operatingSystem_; }
  void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }
  Reachability reachability() const { return reachability_; }
  void SetReachability(Reachability r) { reachability_ = r; }

  // The screen stays on while the game runs (the window's front end keeps the screen saver off).
  bool screenNeverSleeps() const { return screenNeverSleeps_; }
  void SetScreenNeverSleeps(bool on) { screenNeverSleeps_ = on; }

  void Vibrate();
  int vibrateCount() const { return vibrateCount_; }
  void SetVibrateHook(std::function<void()> hook) { vibrateHook_ = std::move(hook); }

  // Only http and https addresses are handed on (anything else could start a program or open a file
  // from content); others are refused with a log line. True when the request was handed on.
  bool OpenUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void SetOpenUrlHook(std::function<void(const std::string&)> hook) { openUrlHook_ = std::move(hook); }

  // Shows a folder of this machine in the device's file viewer. Only an absolute path of an
  // existing folder is handed on (as one argument, never through a shell). True when handed on.
  bool OpenFolder(const std::filesystem::path& folder);
  const std::vector<std::filesystem::path>& openedFolders() const { return openedFolders_; }
  void SetOpenFolderHook(std::function<void(const std::filesystem::path&)> hook) {
    openFolderHook_ = std::move(hook);
  }

  // A request the loop reads at the end of its frame; nothing stops here.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The persistent data folder, the temporary cache folder and the state folder (what the program
  // keeps between runs that is neither the player's data nor to be thrown away: the log, the
  // window's place), created on first use.
  const std::filesystem::path& DataFolder() { return Use(data_); }
  const std::filesystem::path& CacheFolder() { return Use(cache_); }
  const std::filesystem::path& StateFolder() { return Use(state_); }
  void SetDataFolder(std::filesystem::path path) { data_ = {std::move(path), false}; }
  void SetCacheFolder(std::filesystem::path path) { cache_ = {std::move(path), false}; }
  void SetStateFolder(std::filesystem::path path) { state_ = {std::move(path), false}; }

  // The program's short name, which names its folders; the program sets it before the device is
  // first used ("engine" until then).
  static void SetProgramName(std::string name);
  static const std::string& ProgramName();
  // $XDG_DATA_HOME/<program> or ~/.local/share/<program>; $XDG_CACHE_HOME/<program> or ~/.cache/<program>.
  static std::filesystem::path DefaultDataFolder(std::string_view program = ProgramName());
  static std::filesystem::path DefaultCacheFolder(std::string_view program = ProgramName());
  // $XDG_STATE_HOME/<program> or ~/.local/state/<program>.
  static std::filesystem::path DefaultStateFolder(std::string_view program = ProgramName());
  // The player's pictures folder: $XDG_PICTURES_DIR when it is an absolute path, else the desktop's
  // own entry in user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config; a localised "Bilder" or "Images"
  // is found there), else ~/Pictures. Empty with no home folder at all.
  static std::filesystem::path PicturesFolder();

  // A file an older version kept elsewhere is moved to its new place when the new place holds none
  // yet (a rename, or a copy across disks). True when a file was moved; a failure is logged and the
  // old file stays where it is.
  static bool MoveOldFile(const std::filesystem::path& from, const std::filesystem::path& to);

 private:
  struct Folder {
    std::filesystem::path path;
    bool created = false;
  };
  const std::filesystem::path& Use(Folder& folder);

  int systemMemoryMb_ = 0;
  std::string operatingSystem_;
  Reachability reachability_ = Reachability::kViaLocalNetwork;
  bool screenNeverSleeps_ = false;
  int vibrateCount_ = 0;
  std::function<void()> vibrateHook_;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> openUrlHook_;
  std::vector<std::filesystem::path> openedFolders_;
  std::function<void(const std::filesystem::path&)> openFolderHook_;
  bool quitRequested_ = false;
  Folder data_, cache_, state_;
};

// The device of this process.
Device& GetDevice();

}  // namespace lip
