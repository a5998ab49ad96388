// How the current level was entered: written by the level buttons of the selection screens, read by
// the play scene, the coin reward at a level's end and analytics. The level buttons (CasualSelect)
// carry these fields as their own, so the game reads them as CasualSelect::SceneWhereYouGo; they
// live here so that parts below the selection screens (the coin runs) can read them too.
#pragma once

#include <string>

namespace lip {

class LevelContext {
 public:
  static std::string SceneWhereYouGo;    // selection scene the level was started from
  static std::string LevelName;          // mode name + "Level " + number (matching selection only)
  static std::string ModeName;           // mode name (matching selection only)
  static std::string SpecialOrMatching;  // "Matching", "Special" or empty: first part of play-scene events

  // Back to the values of a fresh process (tests).
  static void ResetLevelContextForTests();
};

}  // namespace lip
