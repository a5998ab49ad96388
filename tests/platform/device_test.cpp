/*
 * Exercises the device layer: stored facts, vibration, opening web addresses and the data and
 * cache folders. Hooks stand in for the backend, so the tests can compare what the device records
 * with what it hands on. Folder tests work below a temporary folder or only compare paths. The
 * default-folder test changes environment variables of the whole process and restores them at the
 * end.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(Device, DefaultFoldersFollowXdgThenHome) {
  struct Case {
    const char* xdgData;
    const char* xdgCache;
    const char* home;
    const char* data;
    const char* cache;
  };
  // The last row pairs a relative data path with an empty cache path. Both are treated as unset,
  // and the folders fall back to HOME.
  const Case cases[] = {
      {"/xdg/data", "/xdg/cache", "/home/p", "/xdg/data/lipstudio", "/xdg/cache/lipstudio"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/lipstudio", "/home/p/.cache/lipstudio"},
      // A relative XDG value is invalid by its rules and ignored.
      {"rel/data", "", "/home/p", "/home/p/.local/share/lipstudio", "/home/p/.cache/lipstudio"},
  };
  // Returns a copy, since later setenv calls may change the text behind getenv's pointer. An empty
  // optional means the variable was not set.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto oldData = saved("XDG_DATA_HOME"), oldCache = saved("XDG_CACHE_HOME"), oldHome = saved("HOME");
  // The counterpart of saved: an empty optional removes the variable instead of setting it to
  // empty text.
  auto put = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };
  for (const Case& c : cases) {
    put("XDG_DATA_HOME", c.xdgData ? std::optional<std::string>(c.xdgData) : std::nullopt);
    put("XDG_CACHE_HOME", c.xdgCache ? std::optional<std::string>(c.xdgCache) : std::nullopt);
    put("HOME", std::string(c.home));
    EXPECT_EQ(Device::DefaultDataFolder("lipstudio"), fs::path(c.data));
    EXPECT_EQ(Device::DefaultCacheFolder("lipstudio"), fs::path(c.cache));
  }
  // The checks above use EXPECT, which does not leave the function on failure, so a failed case
  // still reaches this restore.
  put("XDG_DATA_HOME", oldData);
  put("XDG_CACHE_HOME", oldCache);
  put("HOME", oldHome);
}

}  // namespace
}  // namespace lip
