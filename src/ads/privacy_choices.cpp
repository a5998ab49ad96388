#include "ads/privacy_choices.h"

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "state/pref_keys.h"

namespace lip {

void PrivacyChoices::Describe(TypeBuilder<PrivacyChoices>& t) {
  t.Field("adCap", &PrivacyChoices::adCap).Field("analyticsCaption", &PrivacyChoices::analyticsCaption);
  t.Op("ToggleAnalytics", &PrivacyChoices::ToggleAnalytics);
}
LIP_COMPONENT(PrivacyChoices);

std::string PrivacyChoices::AdCapText(int seconds) {
  return fmt::format("A full-screen ad may appear at most once every {} s, never while your finger is down.",
                     seconds);
}

void PrivacyChoices::OnActivate() { Refresh(); }

void PrivacyChoices::ToggleAnalytics() {
  const bool optedOut = !GetAnalytics().optedOut();
  // Stored first: the choice holds from the next start on even if the player leaves now.
  GetPrefs().SetInt(keys::kAnalyticsOptOut, optedOut ? 1 : 0);
  GetAnalytics().SetOptedOut(optedOut);
  LogInfo("analytics {}", optedOut ? "off: no events are sent" : "on");
  Refresh();
}

void PrivacyChoices::Refresh() {
  if (Text* t = adCap.get()) t->text = AdCapText(AdsManager::CurrentThreshold());
  if (Text* t = analyticsCaption.get())
    t->text = GetAnalytics().optedOut() ? "Usage data: off" : "Usage data: on";
}

}  // namespace lip
