// What the device side shares across the process: the device's facts and folders. One object,
// made at its first use.
#pragma once

#include "platform/device/device.h"

namespace lip {

struct DeviceState {
  Device device;  // GetDevice(); it reads the program's name (core_state.h) when made
};

DeviceState& DeviceShared();

}  // namespace lip
