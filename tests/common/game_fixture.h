// What the fixtures of the game's tests share: the game's class-wide state as a fresh process has
// it, and the checks of what the game sent and shows.
#pragma once

#include <algorithm>
#include <string>

#include "platform/ui/picture.h"
#include "platform/services/analytics.h"
#include "platform/device/pref_store.h"
#include "platform/scene/resources.h"
#include "platform/render/screen.h"
#include "platform/services/services.h"
#include "rewards/coin_adding.h"
#include "select/casual_select.h"
#include "state/app_controller.h"

namespace lip::test {

// The shared state and the level context at their start values, an empty preference store, an
// empty analytics journal and the 720 x 1280 reference screen.
inline void ResetGameState() {
  AppController::ResetForTests();
  CasualSelect::ResetLevelContextForTests();
  CoinAdding::ResetForTests();
  SetPrefs(PrefStore::OpenInMemory());
  GetAnalytics().Clear();
  Screen::SetSize(720, 1280);
}

// Whether the analytics journal holds the event.
inline bool Sent(const std::string& event) {
  const auto& events = GetAnalytics().events();
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Whether the node shows the picture of that resource path.
inline bool Shows(const Node* n, const std::string& picture) {
  auto sprite = PictureOf(n);
  return sprite && sprite == GetResources().LoadSprite(picture);
}

}  // namespace lip::test
