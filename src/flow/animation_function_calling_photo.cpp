// The photo operations of AnimationFunctionCalling: the same capture as the camera button, but the
// frame shows the screenshot itself, read back from the data folder.
#include <cstdint>
#include <vector>

#include "flow/animation_function_calling.h"
#include "photo/camera_click.h"
#include "photo/main_share.h"
#include "photo/photo_capture.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/scene/png.h"
#include "platform/ui/image.h"

namespace lip {

using photo::SelectedElement;

namespace {

constexpr const char* kCross = "cross";
constexpr float kScreenshotPixelsPerUnit = 100;

}  // namespace

void AnimationFunctionCalling::Photo() {
  MainShare* panel = MainShareIn(share.get());
  if (freeHand && panel) panel->SetButtonImages(false);
  if (panel) panel->lips = finger;
  blackPati = FindBlackPatii();
  SetShown(blackPati, false);
  if (Image* icon = GetComponent<Image>()) icon->SetEnabled(false);
  if (freeHand && panel) panel->SetButtonImage(MainShare::kFreeStyleButton, false);
  Handle<AnimationFunctionCalling> self = this;
  StartRoutine(photo::TakeScreenshot([self] {
    if (AnimationFunctionCalling* c = self.get()) c->GetPhoto();
  }));
}

void AnimationFunctionCalling::GetPhoto() { StartRoutine(ShowScreenshot()); }

// The capture writes the file off the main thread; a picture that does not decode yet is read
// again in the next frame, a few times, and a file that never decodes opens no frame.
Routine AnimationFunctionCalling::ShowScreenshot() {
  const auto path = photo::PhotoPath();
  std::shared_ptr<Texture> picture;
  for (int attempt = 1;; ++attempt) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
      LogWarning("photo: \"{}\" cannot be read; no photo frame", path.string());
      co_return;
    }
    picture = DecodePng(bytes, photo::kPhotoFile);
    if (picture) break;
    if (attempt == kPhotoDecodeAttempts) {
      LogWarning("photo: \"{}\" did not decode in {} attempts; no photo frame", path.string(), attempt);
      co_return;
    }
    co_await NextFrame();
  }
  LogInfo("Image load success: True");

  MainShare* panel = MainShareIn(share.get());
  if (freeHand && panel) panel->SetButtonImages(false);
  SetShown(blackPati, true);
  SetShown(particals, true);
  if (freeHand && panel) panel->SetButtonImage(MainShare::kFreeStyleButton, true);
  SetShown(share, true);
  Node* display = particals.get();
  if (Image* image = display ? display->GetComponent<Image>() : nullptr) {
    const IntRect whole{0, 0, picture->width(), picture->height()};
    image->SetOverrideSprite(Sprite::Create(picture, whole, {0, 0}, kScreenshotPixelsPerUnit));
  } else {
    LogWarning("photo: \"{}\" has no image for the screenshot",
               display ? display->name() : std::string("particals"));
  }
  if (display && display->childCount() > 1) display->child(1)->SetActive(true);
  SetShown(finger, false);
}

void AnimationFunctionCalling::CameraEndMainShare() {
  if (SelectedElement()) SetShown(particals, false);
}

void AnimationFunctionCalling::CameraEnd() {
  Node* selected = SelectedElement();
  if (!selected) return;
  SetShown(particals, false);
  SetShown(share, false);
  if (selected->name() == kCross) return;
  if (Image* icon = GetComponent<Image>()) icon->SetEnabled(true);
}

}  // namespace lip
