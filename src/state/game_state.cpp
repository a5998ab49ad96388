#include "state/game_state.h"

namespace lip {

GameState g_gameState;

}  // namespace lip
