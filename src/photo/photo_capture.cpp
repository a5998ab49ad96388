#include "photo/photo_capture.h"

#include "platform/device.h"
#include "platform/log.h"

namespace lip::photo {

namespace {
CaptureRequest& Installed() {
  static CaptureRequest request;
  return request;
}
}  // namespace

void SetScreenCapture(CaptureRequest request) { Installed() = std::move(request); }

void RequestScreenCapture(const std::filesystem::path& path) {
  if (!Installed()) {
    LogWarning("photo: no screen capture in this front end; \"{}\" not written", path.string());
    return;
  }
  Installed()(path);
}

std::filesystem::path PhotoPath() { return GetDevice().DataFolder() / kPhotoFile; }

Routine TakeScreenshot(std::function<void()> then) {
  RequestScreenCapture(PhotoPath());
  co_await EndOfFrame();
  co_await WaitRealSeconds(1.5f);
  then();
}

}  // namespace lip::photo
