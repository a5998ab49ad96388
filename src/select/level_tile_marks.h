// What a level tile tells at a glance besides its preview: a check mark once the level is
// finished (the category's progress has passed it, or a special level's done key is set), and a shake of its
// lock when a locked level is tapped. The tile's number badge is plain scene content.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class LevelTileMarks : public Component {
 public:
  std::string levelName;  // the category's progress key
  // Set on special tiles: the level is finished when the key doneKey + its number is 1 (special
  // levels are played in any order, so the progress count cannot tell).
  std::string doneKey;
  Handle<Node> check;  // shown on a finished level
  Handle<Node> lock;   // shaken by a tap while it shows
  float shakeTime = 0.45f;
  float shakeDegrees = 16;

  static void Describe(TypeBuilder<LevelTileMarks>& t);

  // The tile's level: its place among the grid's tiles, counted from 1.
  int level() const;
  // Level t is finished once the progress key has opened the level after it.
  bool finished() const;
  bool shaking() const { return shakeLeft_ > 0; }

  void Shake();

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  float shakeLeft_ = 0;
};

}  // namespace lip
