#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

namespace fs = std::filesystem;

TEST(Device, StartsWithThisMachinesFactsAndTakesOthers) {
  Device device;
  EXPECT_GT(device.systemMemoryMb(), 0);
  EXPECT_FALSE(device.operatingSystem().empty());
  EXPECT_EQ(device.reachability(), Reachability::kViaLocalNetwork);
  device.SetSystemMemoryMb(1024);
  device.SetOperatingSystem("Android OS 13 / API-33");
  device.SetReachability(Reachability::kNotReachable);
  EXPECT_EQ(device.systemMemoryMb(), 1024);
  EXPECT_EQ(device.operatingSystem(), "Android OS 13 / API-33");
  EXPECT_EQ(device.reachability(), Reachability::kNotReachable);
}

TEST(Device, VibrateCountsAndCallsTheBackend) {
  Device device;
  // The first call comes before a hook is set: it is counted but reaches no backend, hence 3
  // against 2 below.
  device.Vibrate();
  int backendCalls = 0;
  device.SetVibrateHook([&] { ++backendCalls; });
  device.Vibrate();
  device.Vibrate();
  EXPECT_EQ(device.vibrateCount(), 3);
  EXPECT_EQ(backendCalls, 2);
}

TEST(Device, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=a.b", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=a.b", false},
      {"/usr/bin/xterm", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"", false},
      {"httpsx://example.com", false},
  };
  Device device;
  std::vector<std::string> handedOn;
  device.SetOpenUrlHook([&](const std::string& url) { handedOn.push_back(url); });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // A new capture per case keeps the count to this address alone: one message when refused, none
    // when opened.
    LogCapture log;
    EXPECT_EQ(device.OpenUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(log.Count("Refused to open"), c.opened ? 0u : 1u) << c.url;
    if (c.opened) expected.push_back(c.url);
  }
  // The device's own list and the hook must agree, in order, and hold accepted addresses only.
  EXPECT_EQ(device.openedUrls(), expected);
  EXPECT_EQ(handedOn, expected);
}

TEST(Device, FoldersAreCreatedOnFirstUse) {
  testing::TempFolder folder;
  const fs::path root = folder.path();
  Device device;
  device.SetDataFolder(root / "data");
  device.SetCacheFolder(root / "cache" / "deep");
  // Setting a path creates nothing; the folder appears when the getter is first called.
  // "cache/deep" shows that missing parents are created too.
  EXPECT_FALSE(fs::exists(root / "data"));
  EXPECT_EQ(device.DataFolder(), root / "data");
  EXPECT_TRUE(fs::is_directory(root / "data"));
  EXPECT_EQ(device.CacheFolder(), root / "cache" / "deep");
  EXPECT_TRUE(fs::is_directory(root / "cache" / "deep"));
}

// Sets environment variables for one test and puts back what was there.
class Environment {
 public:
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
  }
  void Put(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Device, DefaultFoldersFollowXdgThenHome) {
  struct Case {
    const char* xdgData;
    const char* xdgCache;
    const char* xdgState;
    const char* home;
    const char* data;
    const char* cache;
    const char* state;
  };
  const Case cases[] = {
      {"/xdg/data", "/xdg/cache", "/xdg/state", "/home/p", "/xdg/data/lipstudio", "/xdg/cache/lipstudio",
       "/xdg/state/lipstudio"},
      {nullptr, nullptr, nullptr, "/home/p", "/home/p/.local/share/lipstudio", "/home/p/.cache/lipstudio",
       "/home/p/.local/state/lipstudio"},
      // A relative XDG value is invalid by its rules and ignored.
      {"rel/data", "", "rel/state", "/home/p", "/home/p/.local/share/lipstudio", "/home/p/.cache/lipstudio",
       "/home/p/.local/state/lipstudio"},
  };
  Environment env;
  for (const Case& c : cases) {
    env.Put("XDG_DATA_HOME", c.xdgData);
    env.Put("XDG_CACHE_HOME", c.xdgCache);
    env.Put("XDG_STATE_HOME", c.xdgState);
    env.Put("HOME", c.home);
    EXPECT_EQ(Device::DefaultDataFolder("lipstudio"), fs::path(c.data));
    EXPECT_EQ(Device::DefaultCacheFolder("lipstudio"), fs::path(c.cache));
    EXPECT_EQ(Device::DefaultStateFolder("lipstudio"), fs::path(c.state));
  }
}

// The pictures folder as the desktop keeps it: the variable first, then user-dirs.dirs (quoted,
// $HOME-relative or absolute, often localised), then ~/Pictures.
TEST(Device, PicturesFolderFollowsTheVariableThenUserDirsThenHome) {
  testing::TempFolder dir;
  const fs::path home = dir.path() / "home";
  const struct {
    const char* variable;
    const char* userDirs;  // the file's text, or none
    fs::path pictures;
  } cases[] = {
      {nullptr,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       home / "Bilder"},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Mes Images\"\n", home / "Mes Images"},
      {nullptr, "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {nullptr, "  XDG_PICTURES_DIR=\"$HOME/Im\\\"ages\"\n", home / "Im\"ages"},
      // The last entry wins, as when the shell reads the file.
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n", home / "Fotos"},
      // Not a folder by the file's rules (unquoted, relative, unclosed, commented): ~/Pictures.
      {nullptr, "XDG_PICTURES_DIR=$HOME/Bilder\n", home / "Pictures"},
      {nullptr, "XDG_PICTURES_DIR=\"Bilder\"\n", home / "Pictures"},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\n", home / "Pictures"},
      {nullptr, "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Pictures"},
      {nullptr, "XDG_PICTURES_DIRS=\"$HOME/Bilder\"\n", home / "Pictures"},
      {nullptr, nullptr, home / "Pictures"},
      // The variable is still honoured, over the file.
      {"/var/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/var/pics"},
      {"relative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
  };
  Environment env;
  env.Put("HOME", home.c_str());
  env.Put("XDG_CONFIG_HOME", nullptr);
  for (const auto& c : cases) {
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    if (c.userDirs) std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
    env.Put("XDG_PICTURES_DIR", c.variable);
    EXPECT_EQ(Device::PicturesFolder(), c.pictures) << (c.userDirs ? c.userDirs : "(no file)");
  }
  // The file is read from $XDG_CONFIG_HOME when that is set.
  env.Put("XDG_PICTURES_DIR", nullptr);
  fs::create_directories(dir.path() / "config");
  std::ofstream(dir.path() / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n";
  env.Put("XDG_CONFIG_HOME", (dir.path() / "config").c_str());
  EXPECT_EQ(Device::PicturesFolder(), home / "Obrazy");
}

// A file of an older version goes to its new place once; a file already there is never replaced.
TEST(Device, MoveOldFileMovesOnceAndNeverReplaces) {
  testing::TempFolder dir;
  const fs::path from = dir.path() / "data" / "window.json", to = dir.path() / "state" / "window.json";
  fs::create_directories(from.parent_path());
  std::ofstream(from) << "old";
  EXPECT_TRUE(Device::MoveOldFile(from, to));
  EXPECT_FALSE(fs::exists(from));
  std::ifstream moved(to);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "old");

  std::ofstream(from) << "older";
  EXPECT_FALSE(Device::MoveOldFile(from, to));
  EXPECT_TRUE(fs::exists(from));
  std::ifstream kept(to);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
  EXPECT_FALSE(Device::MoveOldFile(dir.path() / "none.json", dir.path() / "state" / "none.json"));
}

}  // namespace
}  // namespace lip
