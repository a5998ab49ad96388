// Adapts its canvas's scaling to the screen shape: tall phones scale by the width so nothing is
// cut at the sides, wide screens (tablets) by the height; the usual 9:16 keeps the scene's value.
#pragma once

#include "platform/core/component.h"

namespace lip {

class CanvasScaler;

class CameraAspectRatio : public Component {
 public:
  Handle<CanvasScaler> canvasScaler;

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
