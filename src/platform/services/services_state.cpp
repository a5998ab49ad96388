#include "platform/services/services_state.h"

namespace lip {

ServicesState& ServicesShared() {
  static ServicesState state;
  return state;
}

}  // namespace lip
