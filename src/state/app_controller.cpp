#include "state/app_controller.h"

#include "state/level_context.h"
#include "state/level_end.h"
#include "state/pref_keys.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "platform/services/services.h"

namespace lip {

// The music steps back while a dialog is up and comes back when the last one closes.
void AppController::DialogOpened() {
  ++openDialogs_;
  IsDialog = true;
  if (Engine* engine = Engine::CurrentOrNull()) engine->Module<Audio>().DimMusic(kMusicUnderDialog);
}

void AppController::DialogClosed() {
  if (openDialogs_ > 0) --openDialogs_;
  IsDialog = openDialogs_ > 0;
  if (Engine* engine = Engine::CurrentOrNull(); engine && !IsDialog) engine->Module<Audio>().DimMusic(1);
}

void LevelContext::ResetLevelContextForTests() { g_gameState.levelContext = {}; }

LIP_COMPONENT(AppController);

std::vector<PrefEntry> AppController::LevelDoneValues() {
  if (folderlevelName.empty()) return {};
  PrefStore& prefs = GetPrefs();
  // A stored 4 becomes 5, and a key never written becomes 1. The value is read afresh on each
  // call, so storing twice for one finished level would advance progress by two.
  std::vector<PrefEntry> out = {{folderlevelName, prefs.GetInt(folderlevelName) + 1}};
  // Special level 7 adds "SpecialDone 7" = 1; number 0 means no design was chosen and adds no
  // mark.
  if (folderlevelName == keys::kSpecial && currentLevelSelected > 0)
    out.push_back({std::string(keys::kSpecialDone) + std::to_string(currentLevelSelected), 1});
  return out;
}

void AppController::CountLevelDone() {
  // std::get<int> throws for any other value type, so LevelDoneValues must keep producing plain
  // int values.
  for (const PrefEntry& e : LevelDoneValues()) GetPrefs().SetInt(e.key, std::get<int>(e.value));
}

void AppController::ResetForTests() {
  LevelEnd::ResetForTests();
  g_gameState.appController = {};
}

// The conversions keep the game's own order of operations (x 100 / reference / 100 x screen),
// so values match the layouts tuned with them to the last bit.
float AppController::getMWidth(float width) {
  // On a screen 1080 pixels wide, 360 gives 360 * 100 / 720 / 100 = 0.5, times 1080 = 540;
  // getRWidth turns 540 back into 360.
  return width * 100.0f / 720.0f / 100.0f * static_cast<float>(Screen::width());
}
float AppController::getMHeight(float height) {
  // Height scales on its own, so shapes stretch on screens that are not 9:16.
  return height * 100.0f / 1280.0f / 100.0f * static_cast<float>(Screen::height());
}
float AppController::getRWidth(float width) {
  return width * 100.0f / static_cast<float>(Screen::width()) / 100.0f * 720.0f;
}
float AppController::getRHeight(float height) {
  return height * 100.0f / static_cast<float>(Screen::height()) / 100.0f * 1280.0f;
}

void AB_Test::Describe(TypeBuilder<AB_Test>& t) { t.Field("NewDragTest", &AB_Test::NewDragTest); }
LIP_COMPONENT(AB_Test);

void AB_Test::OnCreate() { instance = this; }

}  // namespace lip
