// The design-preview test steered by the remote values: the remote settings can place the player
// at once (2: in the preview group, 3: out); otherwise the remote-config text "MatchDesign" decides
// ("b": in), once the service is ready. The group is stored the first time it is decided and never
// asked again. Also logs the remote "FreeStyle" value.
#pragma once

#include "platform/core/component.h"

namespace lip {

class CustomEventTest : public Component {
 public:
  static constexpr float kRetrySeconds = 2;
  static void Describe(TypeBuilder<CustomEventTest>& t);

  // Debug only.
  void Click();

 protected:
  void OnCreate() override;
  // Both remote operations start when the service node first runs.
  void OnFirstRun() override;

 private:
  void GetRemoteConfig_MatchDesign();
  void GetRemoteConfig_FreeStyle();
};

}  // namespace lip
