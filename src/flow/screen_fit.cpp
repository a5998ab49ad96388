#include "flow/screen_fit.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace lip {

LIP_COMPONENT(BlackPatiHide);

void BlackPatiHide::OnActivate() {
  if (Renderer* picture = GetComponent<Renderer>()) picture->SetEnabled(false);
}

LIP_COMPONENT(CameraAspectRatio);

void CameraAspectRatio::OnFirstRun() {
  canvasScaler = GetComponent<CanvasScaler>();
  CanvasScaler* scaler = canvasScaler.get();
  if (!scaler) return;
  const Camera* camera = Camera::main();
  if (!camera) {
    LogWarning("aspect ratio of \"{}\": no main camera", node()->name());
    return;
  }
  float aspect = camera->aspect();
  LogDebug("camera aspect ratio {}", aspect);
  if (aspect >= 0.35f && aspect <= 0.5f) scaler->matchWidthOrHeight = 0;
  if (aspect >= 0.7f) scaler->matchWidthOrHeight = 1;
}

}  // namespace lip
