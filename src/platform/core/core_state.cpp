#include "platform/core/core_state.h"

namespace lip {

CoreState& CoreShared() {
  static CoreState state;
  return state;
}

}  // namespace lip
