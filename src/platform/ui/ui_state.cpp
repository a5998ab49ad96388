#include "platform/ui/ui_state.h"

namespace lip {

UiState& UiShared() {
  static UiState state;
  return state;
}

}  // namespace lip
