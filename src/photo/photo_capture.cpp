#include "photo/photo_capture.h"

#include "photo/gallery.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/device/device.h"
#include "platform/device/screen_capture.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"
#include "state/game_state.h"
#include "tools/stickers.h"

namespace lip::photo {

namespace {
CaptureRequest& Installed() { return g_gameState.photoCapture.request; }
}  // namespace

void SetScreenCapture(CaptureRequest request) { Installed() = std::move(request); }

void RequestScreenCapture(const std::filesystem::path& path, std::function<void()> written,
                          ScreenCapture::Subject subject) {
  if (Installed()) {
    Installed()(path);
    return;
  }
  // The front end's capture: read at the end of this frame, encoded and written off the main thread.
  ScreenCapture::Get().RequestCapture(
      path,
      [path, written = std::move(written)](bool ok) {
        if (!ok)
          LogWarning("photo: \"{}\" was not written", path.string());
        else if (written)
          written();
      },
      false, std::move(subject));
}

ScreenCapture::Subject PhotoSubject(std::vector<Handle<Node>> shows, std::vector<Handle<Node>> leavesOut) {
  const auto among = [](const std::vector<Handle<Node>>& nodes, const Node* n) {
    for (const Handle<Node>& h : nodes)
      if (h.get() == n) return true;
    return false;
  };
  return [shows = std::move(shows), leavesOut = std::move(leavesOut), among](const Renderer& r) {
    if (dynamic_cast<const ParticleSystem*>(&r)) return false;
    for (const Node* n = r.node(); n; n = n->parent()) {
      if (among(leavesOut, n)) return false;
      if (const Node* holder = n->parent())
        if (const Deco* sticker = holder->GetComponent<Deco>(); sticker && sticker->frame() == n)
          return false;
      if (among(shows, n)) return true;
    }
    return false;
  };
}

std::filesystem::path PhotoPath() { return GetDevice().DataFolder() / kPhotoFile; }

Node* SelectedElement() { return EventSystem::Get().currentSelected(); }

Routine TakeScreenshot(std::function<void()> then, ScreenCapture::Subject subject) {
  // Dated when it is taken; kept once it is on disk, whatever the scene does meanwhile.
  const DateTime taken = GetDeviceClock().Now();
  RequestScreenCapture(
      PhotoPath(), [taken] { KeepPhoto(PhotoPath(), taken); }, std::move(subject));
  co_await EndOfFrame();
  co_await WaitRealSeconds(1.5f);
  then();
}

}  // namespace lip::photo
