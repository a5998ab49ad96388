#include "platform/services/remote_values.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/services_state.h"

namespace lip {

bool RemoteSettings::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

// A value of the other kind reads as the remote services do: a bool as 0/1, an int as "not 0".
int RemoteSettings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  // The variant holds an int or a bool, so once the int test has failed this get cannot throw. A
  // stored true reads as 1.
  return std::get<bool>(it->second) ? 1 : 0;
}

bool RemoteSettings::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return fallback;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return std::get<int>(it->second) != 0;
}

// Assigning an int also changes the kind of an entry that held a bool; each key has one value,
// whichever setter ran last.
void RemoteSettings::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void RemoteSettings::Merge(const RemoteSettings& other) {
  for (const auto& [k, v] : other.values_) values_[k] = v;
}
void RemoteSettings::SetBool(std::string_view key, bool value) { values_[std::string(key)] = value; }

void RemoteConfig::Initialise(double now) {
  // The first call fixes the start time. After Initialise(10) with a delay of 1, a second
  // Initialise(20) changes nothing and the service is still ready from 11.
  if (initialised_) return;
  initialised_ = true;
  startedAt_ = now;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

void RemoteConfig::SetString(std::string_view key, std::string value) {
  values_[std::string(key)] = std::move(value);
}

// Assigning a fresh object resets the delay, the start time, the initialised flag and the refresh
// count along with the texts, so Initialise must run again before IsReady can be true.
void RemoteConfig::Clear() { *this = RemoteConfig(); }

RemoteSettings& GetRemoteSettings() { return ServicesShared().remoteSettings; }

RemoteConfig& GetRemoteConfig() { return ServicesShared().remoteConfig; }

AdTestValues& GetAdTestValues() { return ServicesShared().adTestValues; }

namespace {

using json = nlohmann::json;

// Sizes no remote service would send: anything larger is a broken or hostile file.
constexpr uint64_t kMaxFileBytes = 64 * 1024;
// Counted separately for "settings" and "config": 256 entries in each pass, 257 in either refuse
// the file.
constexpr size_t kMaxKeys = 256;
constexpr size_t kMaxTextBytes = 1024;
constexpr double kMaxSeconds = 3600;

// The file's values, checked before any of them is used.
struct Parsed {
  RemoteSettings settings;
  std::unordered_map<std::string, std::string> config;
  // An empty optional means the file did not name the value, so ApplyRemoteValues leaves the
  // current one alone instead of writing a default over it.
  std::optional<double> readyAfter;
  std::optional<AdTestValues> ads;
  std::optional<bool> reachable;
};

// Writes `out` only on success. The number test comes first because get<double> throws on a value
// that is not a number. Both ends are allowed: 0 and 3600 pass.
bool Seconds(const json& v, const char* name, double& out, std::string& error) {
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kMaxSeconds) {
    error = fmt::format("\"{}\" must be seconds from 0 to {}", name, kMaxSeconds);
    return false;
  }
  out = v.get<double>();
  return true;
}

// Stops at the first error and may leave `out` half filled, so the caller must drop it when this
// returns false.
bool Parse(const json& doc, Parsed& out, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key == "settings") {
      if (!value.is_object() || value.size() > kMaxKeys) {
        error = "\"settings\" must be an object of integers and booleans";
        return false;
      }
      for (const auto& [k, v] : value.items()) {
        if (v.is_boolean()) {
          // The JSON kind picks the stored kind: true becomes a bool, 5 an int. 5.0 is a float to
          // the parser and is refused, as is 2147483648, one above the 32-bit maximum.
          out.settings.SetBool(k, v.get<bool>());
        } else if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
          out.settings.SetInt(k, static_cast<int>(v.get<int64_t>()));
        } else {
          error = fmt::format("settings \"{}\" must be a 32-bit integer or a boolean", k);
          return false;
        }
      }
    } else if (key == "config") {
      if (!value.is_object() || value.size() > kMaxKeys) {
        error = "\"config\" must be an object of texts";
        return false;
      }
      for (const auto& [k, v] : value.items()) {
        if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxTextBytes) {
          error = fmt::format("config \"{}\" must be a text of at most {} bytes", k, kMaxTextBytes);
          return false;
        }
        out.config[k] = v.get<std::string>();
      }
    } else if (key == "configReadyAfter") {
      double s;
      if (!Seconds(value, "configReadyAfter", s, error)) return false;
      out.readyAfter = s;
    } else if (key == "adFill") {
      // Starts from what "adLoadSeconds" may already have set, and that branch does the same for
      // "adFill", so the two keys combine in either order.
      AdTestValues ads = out.ads.value_or(AdTestValues{});
      const std::string fill = value.is_string() ? value.get<std::string>() : "";
      if (fill == "loaded")
        ads.fill = AdFill::kLoaded;
      else if (fill == "none")
        ads.fill = AdFill::kNone;
      else if (fill == "slow")
        ads.fill = AdFill::kSlow;
      else {
        error = "\"adFill\" must be \"loaded\", \"none\" or \"slow\"";
        return false;
      }
      out.ads = ads;
    } else if (key == "adLoadSeconds") {
      AdTestValues ads = out.ads.value_or(AdTestValues{});
      if (!Seconds(value, "adLoadSeconds", ads.loadSeconds, error)) return false;
      out.ads = ads;
    } else if (key == "reachable") {
      if (!value.is_boolean()) {
        error = "\"reachable\" must be a boolean";
        return false;
      }
      out.reachable = value.get<bool>();
    } else {
      // An unknown key refuses the whole text, so a misspelt name is reported instead of being
      // silently ignored.
      error = fmt::format("unknown key \"{}\"", key);
      return false;
    }
  }
  return true;
}

}  // namespace

bool ApplyRemoteValues(std::string_view text, std::string& error) {
  // The arguments turn exceptions off, so bad text comes back as a discarded value, and let
  // comments in the text be skipped.
  json doc = json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) {
    error = "not JSON";
    return false;
  }
  Parsed parsed;
  if (!Parse(doc, parsed, error)) return false;
  // Merging keeps keys the file does not name, so a second file layers over the first; the config
  // texts below behave the same way.
  GetRemoteSettings().Merge(parsed.settings);
  for (auto& [k, v] : parsed.config) GetRemoteConfig().SetString(k, std::move(v));
  if (parsed.readyAfter) GetRemoteConfig().SetReadyAfter(*parsed.readyAfter);
  // The ad values are replaced as a pair, unlike the merged keys: a file with only "adFill" puts
  // loadSeconds back to 8.
  if (parsed.ads) GetAdTestValues() = *parsed.ads;
  if (parsed.reachable)
    GetDevice().SetReachability(*parsed.reachable ? Reachability::kViaLocalNetwork
                                                  : Reachability::kNotReachable);
  return true;
}

bool LoadRemoteValuesFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    LogWarning("remote values: {} {}; the defaults stay", file.string(),
               ec ? "cannot be read" : fmt::format("is larger than {} bytes", kMaxFileBytes));
    return false;
  }
  std::vector<uint8_t> bytes;
  // The limit is passed again because the file can grow after its size was taken.
  if (!ReadFileBytes(file, bytes, kMaxFileBytes)) return false;
  std::string error;
  if (!ApplyRemoteValues(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                         error)) {
    LogWarning("remote values: {} set aside ({}); the defaults stay", file.string(), error);
    return false;
  }
  LogInfo("remote values read from {}", file.string());
  return true;
}

}  // namespace lip
