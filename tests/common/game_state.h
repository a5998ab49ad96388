// The game's class-wide state as a fresh process has it, for the fixtures of the game's tests: the
// shared state and the level context at their start values, an empty preference store, an empty
// analytics journal and the 720 x 1280 reference screen.
#pragma once

#include <algorithm>
#include <string>

#include "platform/analytics.h"
#include "platform/pref_store.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "select/casual_select.h"
#include "state/app_controller.h"

namespace lip::test {

inline void ResetGameState() {
  AppController::ResetForTests();
  CasualSelect::ResetLevelContextForTests();
  SetPrefs(PrefStore::OpenInMemory());
  GetAnalytics().Clear();
  Screen::SetSize(720, 1280);
}

// Whether the analytics journal holds the event.
inline bool Sent(const std::string& event) {
  const auto& events = GetAnalytics().events();
  return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace lip::test
