#include "photo/photo_capture.h"

#include "photo/gallery.h"
#include "platform/core/clock.h"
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

void RequestScreenCapture(const std::filesystem::path& path, std::function<void()> written) {
  if (Installed()) {
    Installed()(path);
    return;
  }
  // The front end's capture: read at the end of this frame, encoded and written off the main thread.
  ScreenCapture::Get().RequestCapture(path, [path, written = std::move(written)](bool ok) {
    if (!ok)
      LogWarning("photo: \"{}\" was not written", path.string());
    else if (written)
      written();
  });
}

std::filesystem::path PhotoPath() { return GetDevice().DataFolder() / kPhotoFile; }

Node* SelectedElement() { return EventSystem::Get().currentSelected(); }

Routine TakeScreenshot(std::function<void()> then) {
  // Dated when it is taken; kept once it is on disk, whatever the scene does meanwhile.
  const DateTime taken = GetDeviceClock().Now();
  RequestScreenCapture(PhotoPath(), [taken] { KeepPhoto(PhotoPath(), taken); });
  co_await EndOfFrame();
  co_await WaitRealSeconds(1.5f);
  then();
}

}  // namespace lip::photo
