// What input and the interface share across the process: who takes the back key before the game
// does, and how many fading groups are up. One object, made at its first use.
#pragma once

#include <functional>

namespace lip {

struct UiState {
  std::function<bool()> backKeyTaker;  // a full-screen ad's, when one is installed
  int liveGroups = 0;                  // active canvas groups; none up means nothing is faded
};

UiState& UiShared();

}  // namespace lip
