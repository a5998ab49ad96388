#include "app/program_state.h"

namespace lip {

ProgramState& ProgramShared() {
  static ProgramState state;
  return state;
}

}  // namespace lip
