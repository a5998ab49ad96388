// What the privacy panel tells and lets the player choose beyond the consent: how often a timed
// full-screen ad may appear (the remote threshold), that no ad opens while a finger is down, and
// whether analytics events are sent at all (stored; the sink drops every event while off).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class Text;

class PrivacyChoices : public Component {
 public:
  Handle<Text> adCap;
  Handle<Text> analyticsCaption;
  static void Describe(TypeBuilder<PrivacyChoices>& t);

  void ToggleAnalytics();
  static std::string AdCapText(int seconds);

 protected:
  void OnActivate() override;

 private:
  void Refresh();
};

}  // namespace lip
