// The front end on SDL2: a resizable portrait window through SDL's renderer, or headless SDL's
// software renderer with the dummy video and sound drivers; sound through SDL2_mixer.
#pragma once

#include <memory>

#include "platform/frontend/front_end.h"

namespace lip {

// nullptr when SDL cannot give what was asked (no display for a window); logged.
std::unique_ptr<FrontEnd> CreateSdlFrontEnd(const FrontEndConfig& config);

}  // namespace lip
