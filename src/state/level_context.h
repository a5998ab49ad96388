// How the current level was entered: written by the level buttons of the selection screens, read by
// the play scene, the coin reward at a level's end and analytics. The level buttons (CasualSelect)
// carry these fields as their own, so the game reads them as CasualSelect::SceneWhereYouGo; they
// live here so that parts below the selection screens (the coin runs) can read them too.
#pragma once

#include <string>
#include "state/game_state.h"

namespace lip {

class LevelContext {
 public:
  // selection scene the level was started from
  static inline std::string& SceneWhereYouGo = g_gameState.levelContext.SceneWhereYouGo;
  // mode name + "Level " + number (matching selection only)
  static inline std::string& LevelName = g_gameState.levelContext.LevelName;
  // mode name (matching selection only)
  static inline std::string& ModeName = g_gameState.levelContext.ModeName;
  // "Matching", "Special" or empty: first part of play-scene events
  static inline std::string& SpecialOrMatching = g_gameState.levelContext.SpecialOrMatching;

  // Back to the values of a fresh process (tests).
  static void ResetLevelContextForTests();
};

}  // namespace lip
