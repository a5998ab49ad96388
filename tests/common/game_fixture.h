// What the fixtures of the game's tests share: the game's class-wide state as a fresh process has
// it, and the checks of what the game sent and shows.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "flow/loading_overlay.h"
#include "paint/celebration.h"
#include "platform/device/pref_store.h"
#include "platform/render/screen.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/ui/picture.h"
#include "rewards/coin_adding.h"
#include "select/casual_select.h"
#include "select/main_catagory_hilight.h"
#include "select/main_level_selection.h"
#include "state/app_controller.h"
#include "state/touch.h"
#include "tools/matching.h"

namespace lip::test {

// The game's shared state as a fresh process has it (one assignment: every class-wide field lives
// in it), an empty preference store, an empty analytics journal and the 720 x 1280 reference screen.
inline void ResetGameState() {
  g_gameState = GameState{};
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

// The scenes of the game's build table (content/scenes.json of the source tree), in its order: the
// one list of scene names and indices every test takes.
inline const std::vector<SceneEntry>& BuildTableScenes() {
  static const std::vector<SceneEntry> entries = [] {
    std::ifstream in(LIP_SOURCE_DIR "/content/scenes.json");
    std::stringstream text;
    text << in.rdbuf();
    return ContentSceneCatalog::ParseBuildTable(text.str(), "scenes");
  }();
  return entries;
}
inline std::vector<std::string> BuildTableSceneNames() {
  std::vector<std::string> names;
  for (const SceneEntry& e : BuildTableScenes()) names.push_back(e.name);
  return names;
}

}  // namespace lip::test
