#include "state/settings.h"

#include "platform/device/pref_store.h"
#include "platform/services/services.h"

namespace lip {

const SettingInfo& InfoOf(Setting setting) {
  for (const SettingInfo& s : kSettings)
    if (s.setting == setting) return s;
  return kSettings[0];  // unreachable: the table lists every setting
}

const SettingInfo* FindSetting(std::string_view keyOrLabel) {
  for (const SettingInfo& s : kSettings)
    if (s.key == keyOrLabel || s.label == keyOrLabel) return &s;
  return nullptr;
}

// Anything but 0 is on: the store holds what an older or newer build may have written.
bool IsOn(const PrefStore& prefs, Setting setting) {
  const SettingInfo& s = InfoOf(setting);
  if (!prefs.HasKey(s.key)) return s.byDefault;
  return prefs.GetInt(s.key, s.byDefault ? 1 : 0) != 0;
}

void SetOn(PrefStore& prefs, Setting setting, bool on) { prefs.SetInt(InfoOf(setting).key, on ? 1 : 0); }

bool IsOn(Setting setting) { return IsOn(GetPrefs(), setting); }

}  // namespace lip
