// Beside the match score on a level's photo frame: when the frame opens with the "Match score"
// setting on, the stars it gives are kept as the level's best (state/level_stars.h), so the level's
// tile and its category show them. The level is the one the grid started (its category and number).
#pragma once

#include "platform/core/component.h"

namespace lip {

class StarKeeper : public Component {
 public:
  static void Describe(TypeBuilder<StarKeeper>& t);

 protected:
  void OnActivate() override;
};

}  // namespace lip
