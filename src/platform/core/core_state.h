// What the engine core shares across the process: the engine of this run, the game's random
// numbers, the clock the game reads and the program's name. One object, made at its first use.
#pragma once

#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/random.h"

namespace lip {

class Engine;

struct CoreState {
  Engine* current = nullptr;           // the engine alive now (one at a time)
  Random random;                       // GameRandom(): the game's draws, seeded by the options
  std::shared_ptr<DeviceClock> clock;  // the installed clock; the system's until one is installed
  std::string programName = "engine";  // names the data folders; the program sets its own at start
};

CoreState& CoreShared();

}  // namespace lip
