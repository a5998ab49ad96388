// Fitting a scene to the screen's shape: the canvas's scaling chosen by the aspect ratio, and the
// layout strip kept out of sight.
#pragma once

#include "platform/core/component.h"

namespace lip {

// Keeps a strip picture switched off while its node is up (the strip only holds layout).
class BlackPatiHide : public Component {
 protected:
  void OnActivate() override;
};

// Adapts its canvas's scaling to the screen shape: tall phones scale by the width so nothing is
// cut at the sides, wide screens (tablets) by the height; the usual 9:16 keeps the scene's value.
class CanvasScaler;

class CameraAspectRatio : public Component {
 public:
  Handle<CanvasScaler> canvasScaler;

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
