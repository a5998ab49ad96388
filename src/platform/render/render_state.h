// What drawing shares across the process: the screen's size, the live main cameras and the
// sorting layers' names. One object, made at its first use.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lip {

class Camera;

struct RenderState {
  int screenWidth = 720;  // the reference portrait screen until the front end tells its own
  int screenHeight = 1280;
  std::vector<Handle<Camera>> mainCameras;         // live main cameras, newest last
  std::vector<std::string> layerNames{"Default"};  // sorting layers, bottom to top
};

RenderState& RenderShared();

}  // namespace lip
