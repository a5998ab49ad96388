#include "ads/custom_event_test.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
double Now() { return Engine::Current().time().realtime; }
}  // namespace

void CustomEventTest::Describe(TypeBuilder<CustomEventTest>& t) {
  t.Op("GetRemoteConfig_MatchDesign", &CustomEventTest::GetRemoteConfig_MatchDesign)
      .Op("GetRemoteConfig_FreeStyle", &CustomEventTest::GetRemoteConfig_FreeStyle)
      .Op("Click", &CustomEventTest::Click);
}
LIP_COMPONENT(CustomEventTest);

void CustomEventTest::OnCreate() { GetRemoteConfig().Initialise(Now()); }

void CustomEventTest::OnFirstRun() {
  GetRemoteConfig_MatchDesign();
  GetRemoteConfig_FreeStyle();
}

// A decided player is never regrouped: the remote settings' group only counts while undecided,
// so "AllowMatchDesign" is written once at most.
void CustomEventTest::GetRemoteConfig_MatchDesign() {
  PrefStore& prefs = GetPrefs();
  if (prefs.GetInt(keys::kMatchDesignABTesting) == 1) return;
  try {
    const int group = GetRemoteSettings().GetInt("MatchDesignABTest", 0);
    if (group == 2) {
      prefs.SetInt(keys::kMatchDesignABTesting, 1);
      prefs.SetInt(keys::kAllowMatchDesign, 1);
    } else if (group == 3) {
      prefs.SetInt(keys::kMatchDesignABTesting, 1);
    }
  } catch (const std::exception& e) {
    LogWarning("Remoteconfig exception=>{}", e.what());
  }
  if (prefs.GetInt(keys::kMatchDesignABTesting) == 1) return;

  LogDebug("RemoteConfig: asking for MatchDesign");
  RemoteConfig& config = GetRemoteConfig();
  config.Refresh();
  if (!config.IsReady(Now())) {
    LogDebug("RemoteConfig not ready");
    Invoke("GetRemoteConfig_MatchDesign", kRetrySeconds);
    return;
  }
  try {
    const std::string value = config.GetString("MatchDesign", "a");
    if (value.empty()) return;
    if (value == "b") {
      LogInfo("RemoteConfig: in the design-preview group");
      prefs.SetInt(keys::kAllowMatchDesign, 1);
    }
    prefs.SetInt(keys::kMatchDesignABTesting, 1);
    LogInfo("RemoteConfig Match Design =>{}", value);
  } catch (const std::exception& e) {
    LogWarning("Remoteconfig exception=>{}", e.what());
  }
}

void CustomEventTest::GetRemoteConfig_FreeStyle() {
  RemoteConfig& config = GetRemoteConfig();
  config.Refresh();
  if (!config.IsReady(Now())) {
    Invoke("GetRemoteConfig_FreeStyle", kRetrySeconds);
    return;
  }
  try {
    const std::string value = config.GetString("FreeStyle", "0");
    if (value.empty()) return;
    LogInfo("RemoteConfig FreeStyle=>{}", value);
  } catch (const std::exception& e) {
    LogWarning("Remoteconfig exception=>{}", e.what());
  }
}

void CustomEventTest::Click() {
  LogDebug("Click : {}", node()->name());
  LogDebug("done : {}", GetPrefs().GetInt("SceneSwitch"));
}

}  // namespace lip
