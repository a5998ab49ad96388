#include "platform/device/device_state.h"

namespace lip {

DeviceState& DeviceShared() {
  static DeviceState state;
  return state;
}

}  // namespace lip
