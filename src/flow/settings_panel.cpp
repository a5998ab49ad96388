#include "flow/settings_panel.h"

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"
#include "platform/ui/text.h"
#include "state/settings.h"

namespace lip {

void SettingsPanel::Describe(TypeBuilder<SettingsPanel>& t) {
  t.Field("rows", &SettingsPanel::rows)
      .Field("on", &SettingsPanel::on)
      .Field("off", &SettingsPanel::off)
      .Field("adPace", &SettingsPanel::adPace);
  t.Op("Toggle", &SettingsPanel::Toggle).Op("Close", &SettingsPanel::Close);
}
LIP_COMPONENT(SettingsPanel);

void SettingsPanel::OnActivate() { Refresh(); }

std::string SettingsPanel::AdPaceText(int seconds) {
  if (seconds == 1) return "At most one ad every second";
  return fmt::format("At most one ad every {} seconds", seconds);
}

// The back key closes the panel as its close button does (the menu's own back key waits while a
// dialog is up).
void SettingsPanel::OnFrame() {
  if (Input::Get().backReleased()) Close();
}

void SettingsPanel::Toggle(std::string key) {
  const SettingInfo* s = FindSetting(key);
  if (!s) {
    LogWarning("settings: no setting \"{}\"", key);
    return;
  }
  const bool now = !IsOn(s->setting);
  SetOn(GetPrefs(), s->setting, now);
  LogInfo("setting {} {}", s->key, now ? "on" : "off");
  Refresh();
}

// Hides the root, so the whole hierarchy goes and not just this node.
void SettingsPanel::Close() { node()->root()->SetActive(false); }

void SettingsPanel::Refresh() {
  for (const Handle<Node>& h : rows) {
    Node* row = h.get();
    const SettingInfo* s = row ? FindSetting(row->name()) : nullptr;
    if (!s) continue;
    if (Node* sw = row->Find("Switch")) SetPicture(sw, IsOn(s->setting) ? on : off);
    if (Node* what = row->Find("What"))
      if (Text* line = what->GetComponent<Text>()) line->text = std::string(s->what);
  }
  // Read at every opening: the remote threshold may have come in since the last one.
  if (Text* pace = adPace.get()) pace->text = AdPaceText(AdsManager::CurrentThreshold());
}

}  // namespace lip
