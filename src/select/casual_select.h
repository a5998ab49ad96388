// How the current level was entered: the level context the level buttons write and the play
// scene, the coin reward and the analytics read. The level buttons themselves live with the
// level grid; this is the class-wide part every scene may read.
#pragma once

#include <string>

#include "platform/component.h"

namespace lip {

class CasualSelect : public Component {
 public:
  static std::string SceneWhereYouGo;    // selection scene the level was started from
  static std::string LevelName;          // mode name + "Level " + number (matching selection only)
  static std::string ModeName;           // mode name (matching selection only)
  static std::string SpecialOrMatching;  // "Matching", "Special" or empty: first part of play-scene events

  // Back to the values of a fresh process (tests).
  static void ResetLevelContextForTests();
};

}  // namespace lip
