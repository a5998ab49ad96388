#include "services/remote_settings.h"

namespace lip {

bool RemoteSettings::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

// A value of the other kind reads as the remote services do: a bool as 0/1, an int as "not 0".
int RemoteSettings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return std::get<bool>(it->second) ? 1 : 0;
}

bool RemoteSettings::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return fallback;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return std::get<int>(it->second) != 0;
}

void RemoteSettings::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void RemoteSettings::SetBool(std::string_view key, bool value) { values_[std::string(key)] = value; }

RemoteSettings& GetRemoteSettings() {
  static RemoteSettings settings;
  return settings;
}

}  // namespace lip
