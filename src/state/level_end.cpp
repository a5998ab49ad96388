#include "state/level_end.h"

#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "state/app_controller.h"
#include "state/game_state.h"

namespace lip {

namespace {
using Play = GameState::LevelEndFields;
Play& play = g_gameState.levelEnd;
}  // namespace

void LevelEnd::Follow() {
  const Engine* engine = Engine::CurrentOrNull();
  const uint64_t scene = engine ? engine->scenesLoaded() : 0;
  if (play.scene != scene) play = Play{.scene = scene};
}

void LevelEnd::Count() {
  std::vector<PrefEntry> count = TakeCount();
  if (count.empty()) return;
  const bool onDisk = GetPrefs().SetAll(count);
  LogInfo("level {} of \"{}\" counted as done{}", AppController::currentLevelSelected,
          AppController::folderlevelName, onDisk ? "" : " (waiting for the disk)");
}

bool LevelEnd::Claim(std::string_view ending) {
  Follow();
  if (play.ended) {
    LogInfo("level end: \"{}\" ignored, the level has ended already", ending);
    return false;
  }
  play.ended = true;
  LogInfo("level end: {}", ending);
  return true;
}

bool LevelEnd::Ended() {
  Follow();
  return play.ended;
}

std::vector<PrefEntry> LevelEnd::TakeCount() {
  Follow();
  if (play.counted) return {};
  std::vector<PrefEntry> count = AppController::LevelDoneValues();
  if (count.empty()) return {};
  play.counted = true;
  play.progressBefore = GetPrefs().GetInt(AppController::folderlevelName);
  return count;
}

int LevelEnd::ProgressBefore() {
  Follow();
  return play.counted ? play.progressBefore : GetPrefs().GetInt(AppController::folderlevelName);
}

void LevelEnd::ResetForTests() { play = Play{}; }

}  // namespace lip
