// The player's settings of the main selection's settings panel: each is one stored integer, 1 on
// and 0 off. A setting never written reads as its default, so a fresh install plays as before
// (only the gallery starts on). Read fresh where a scene needs one: the panel is the only writer.
#pragma once

#include <array>
#include <string_view>

namespace lip {

class PrefStore;

namespace keys {
inline constexpr std::string_view kSettingLeftHanded = "settingLeftHanded";
inline constexpr std::string_view kSettingColourNames = "settingColourNames";
inline constexpr std::string_view kSettingMatchScore = "settingMatchScore";
inline constexpr std::string_view kSettingGallery = "settingGallery";  // photos kept in the data folder
}  // namespace keys

enum class Setting { kLeftHanded, kColourNames, kMatchScore, kGallery };

struct SettingInfo {
  Setting setting;
  std::string_view key;
  std::string_view label;  // the panel's row
  bool byDefault;
  std::string_view what;  // one line under the label: what the setting does
};

// In the panel's order.
inline constexpr std::array<SettingInfo, 4> kSettings = {{
    {Setting::kLeftHanded, keys::kSettingLeftHanded, "Left-handed", false, "Brush right, buttons left"},
    {Setting::kColourNames, keys::kSettingColourNames, "Colour names", false, "Marks and names for colours"},
    {Setting::kMatchScore, keys::kSettingMatchScore, "Match score", false, "Stars for every finished look"},
    {Setting::kGallery, keys::kSettingGallery, "Keep photos in gallery", true,
     "Your photos stay in the gallery"},
}};

const SettingInfo& InfoOf(Setting setting);
// The setting whose key or row label this is (the panel's buttons name their row), or nullptr.
const SettingInfo* FindSetting(std::string_view keyOrLabel);

bool IsOn(const PrefStore& prefs, Setting setting);
void SetOn(PrefStore& prefs, Setting setting, bool on);
// The stored store of the game (GetPrefs).
bool IsOn(Setting setting);

}  // namespace lip
