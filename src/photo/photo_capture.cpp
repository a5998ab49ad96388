#include "photo/photo_capture.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/device/device.h"
#include "platform/device/screen_capture.h"
#include "platform/ui/event_system.h"

namespace lip::photo {

namespace {
CaptureRequest& Installed() {
  static CaptureRequest request;
  return request;
}
}  // namespace

void SetScreenCapture(CaptureRequest request) { Installed() = std::move(request); }

void RequestScreenCapture(const std::filesystem::path& path) {
  if (Installed()) {
    Installed()(path);
    return;
  }
  // The front end's capture: read at the end of this frame, encoded and written off the main thread.
  ScreenCapture::Get().RequestCapture(path, [path](bool written) {
    if (!written) LogWarning("photo: \"{}\" was not written", path.string());
  });
}

std::filesystem::path PhotoPath() { return GetDevice().DataFolder() / kPhotoFile; }

Node* SelectedElement() { return EventSystem::Get().currentSelected(); }

Routine TakeScreenshot(std::function<void()> then) {
  RequestScreenCapture(PhotoPath());
  co_await EndOfFrame();
  co_await WaitRealSeconds(1.5f);
  then();
}

}  // namespace lip::photo
