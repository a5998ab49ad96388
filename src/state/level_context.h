// How the current level was entered: the class-wide level context of the selection buttons
// (CasualSelect), kept here so that every part of the game can read it, the services too.
#pragma once

#include <string>

namespace lip {

struct LevelContext {
  static inline std::string SceneWhereYouGo;    // selection scene the level was started from
  static inline std::string LevelName;          // mode name + "Level " + number (matching selection only)
  static inline std::string ModeName;           // mode name (matching selection only)
  static inline std::string SpecialOrMatching;  // "Matching", "Special" or empty: first part of play-scene events
};

}  // namespace lip
