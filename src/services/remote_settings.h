// The platform's remote settings: integer and boolean values by key, as the last fetch left them.
// Locally they come from the front end's remote file or from tests; a key that was never set reads
// as the caller's default.
#pragma once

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
  void Clear() { values_.clear(); }

 private:
  std::unordered_map<std::string, std::variant<int, bool>> values_;
};

RemoteSettings& GetRemoteSettings();

}  // namespace lip
