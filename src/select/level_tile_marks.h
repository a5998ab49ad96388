// What a level tile tells at a glance besides its preview: a check mark once the level is
// finished (the category's progress has passed it, or a special level's done key is set), and a shake of its
// lock when a locked level is tapped, and, while the "Match score" setting is on, the level's best
// stars (state/level_stars.h) on a row of three star pictures. The tile's number badge is plain
// scene content.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace lip {

class LevelTileMarks : public Component {
 public:
  std::string levelName;  // the category's progress key
  // Set on special tiles: the level is finished when the key doneKey + its number is 1 (special
  // levels are played in any order, so the progress count cannot tell).
  std::string doneKey;
  Handle<Node> check;  // shown on a finished level
  Handle<Node> lock;   // shaken by a tap while it shows
  Handle<Node> stars;  // three star pictures, lit from the left; hidden while the level has none
  // "Level <n>" under the preview: shown while the tile's own label (its child 0) is hidden, as
  // it is on an open level that shows its preview, so every tile names its level.
  Handle<Node> caption;
  std::shared_ptr<Sprite> lit, unlit;
  float shakeTime = 0.45f;
  float shakeDegrees = 16;

  static void Describe(TypeBuilder<LevelTileMarks>& t);

  // The tile's level: its place among the grid's tiles, counted from 1.
  int level() const;
  // Level t is finished once the progress key has opened the level after it.
  bool finished() const;
  // The level's best stars, 0 while it has none.
  int bestStars() const;
  bool shaking() const { return shakeLeft_ > 0; }

  void Shake();

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  float shakeLeft_ = 0;
};

// A category's stars so far on a text: "<kept> / <most>" over its first `levels` levels, shown while
// the "Match score" setting is on.
class CategoryStarTotal : public Component {
 public:
  std::string levelName;  // the category's progress key
  int levels = 0;

  static void Describe(TypeBuilder<CategoryStarTotal>& t);

 protected:
  void OnActivate() override;
};

}  // namespace lip
