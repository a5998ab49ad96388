// The category buttons of the main selection (children 0 to 3 of this node): the category the
// player chose last is drawn in grey when the scene comes back.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class MainCatagoryHilight : public Component {
 public:
  // The category id ("04 zNature", ...) the player chose last; none until a category is chosen.
  static inline std::optional<std::string>& mainCatagory = g_gameState.mainCatagoryHilight.mainCatagory;

  static void Describe(TypeBuilder<MainCatagoryHilight>& t);
  static void ResetForTests() { g_gameState.mainCatagoryHilight = {}; }

  void myName(std::string name);

 protected:
  void OnCreate() override;
};

}  // namespace lip
