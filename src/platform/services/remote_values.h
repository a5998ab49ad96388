// The remote values: the platform's remote settings (integers and booleans by key, as the last
// fetch left them) and the analytics package's remote-config service (texts by key, ready some
// time after it was initialised). Locally both come from a JSON file:
//
//   {
//     "settings": {"AdsTimerThreshold": 5, "MatchDesignABTest": 2, "ReviewMode": false},
//     "config": {"MatchDesign": "b", "FreeStyle": "0"},
//     "configReadyAfter": 3,          // seconds from initialise to ready (default 1)
//     "adFill": "loaded",             // "loaded", "none" or "slow": what the local ad kit finds
//     "adLoadSeconds": 6,             // with "slow": seconds until an ad is loaded (default 8)
//     "reachable": false              // the device's reachability (default: the device's own)
//   }
//
// A file that is not JSON, holds a value of the wrong kind or an out-of-range value is set aside
// as a whole with one log line; the defaults stay.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace lip {

class RemoteSettings {
 public:
  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;

  void SetInt(std::string_view key, int value);
  void SetBool(std::string_view key, bool value);
  // Every value of `other`, over the ones of the same key.
  void Merge(const RemoteSettings& other);
  void Clear() { values_.clear(); }

 private:
  std::unordered_map<std::string, std::variant<int, bool>> values_;
};

class RemoteConfig {
 public:
  // Starts the service at `now` (seconds of the loop's real time); ready `readyAfter` later.
  void Initialise(double now);
  bool initialised() const { return initialised_; }
  // The refresh notification: counted, nothing else locally.
  void Refresh() { ++refreshes_; }
  int refreshCount() const { return refreshes_; }
  bool IsReady(double now) const { return initialised_ && now >= startedAt_ + readyAfter_; }
  std::string GetString(std::string_view key, std::string_view fallback) const;

  void SetString(std::string_view key, std::string value);
  void SetReadyAfter(double seconds) { readyAfter_ = seconds; }
  void Clear();

 private:
  std::unordered_map<std::string, std::string> values_;
  double readyAfter_ = 1;
  double startedAt_ = 0;
  bool initialised_ = false;
  int refreshes_ = 0;
};

// What the local ad kit finds when it loads an ad.
enum class AdFill { kLoaded, kNone, kSlow };

struct AdTestValues {
  AdFill fill = AdFill::kLoaded;
  double loadSeconds = 8;
};

RemoteSettings& GetRemoteSettings();
RemoteConfig& GetRemoteConfig();
AdTestValues& GetAdTestValues();

// Reads a remote values file into the services (and the device's reachability). False, with one
// log line, when the file cannot be read or is not a sound values file; nothing is changed then.
bool LoadRemoteValuesFile(const std::filesystem::path& file);
// The same from a file's text; `error` says what is wrong.
bool ApplyRemoteValues(std::string_view text, std::string& error);

}  // namespace lip
