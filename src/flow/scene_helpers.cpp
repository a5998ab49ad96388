/*
 * Reacts to scene events with small components that do not call each other. They work on their own
 * node and on shared state: the dialog and one-shot flags in AppController, the stored preferences
 * and the remote settings. AdsClick is the only one that polls each frame; the others act on
 * activation, deactivation or first run. OpenExternalPage is a free function that tests an address
 * before the device gets it.
 */
#include "flow/scene_helpers.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_compare.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/content.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"
#include "state/app_controller.h"
#include "state/utility.h"

namespace lip {

LIP_COMPONENT(DialogEnable);

// Tied to activation and not to a button, so hiding the node by any route also reports the dialog
// as closed.
void DialogEnable::OnActivate() { AppController::DialogOpened(); }

void DialogEnable::OnDeactivate() { AppController::DialogClosed(); }

LIP_COMPONENT(BlackPatiHide);

void BlackPatiHide::OnActivate() {
  if (Renderer* picture = GetComponent<Renderer>()) picture->SetEnabled(false);
}

LIP_COMPONENT(BgChange);

void BgChange::OnActivate() {
  // The upper bound is exclusive, so the + 1 keeps bg5 in the draw.
  int k = GameRandom().Range(1, kBackgrounds + 1);
  chosen_ = "0 loading/bg/bg" + std::to_string(k);
  // The first activation comes before the first run, so it only prefetches and OnFirstRun shows
  // the picture. Later activations have no first run to follow and show it here.
  if (ran_) {
    Show();
  } else {
    GetResources().Prefetch(chosen_);
  }
}

void BgChange::OnFirstRun() {
  ran_ = true;
  Show();
}

void BgChange::Show() { SetPicture(node(), GetResources().LoadSprite(chosen_)); }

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
  // A 1080 by 2400 screen gives 0.45 and scales by the width, 3:4 gives 0.75 and scales by the
  // height. 9:16 gives 0.5625, which meets neither test.
  if (aspect >= 0.35f && aspect <= 0.5f) scaler->matchWidthOrHeight = 0;
  if (aspect >= 0.7f) scaler->matchWidthOrHeight = 1;
}

void Shop::Describe(TypeBuilder<Shop>& t) {
  t.Field("PlayerPrefName", &Shop::PlayerPrefName);
  t.Field("PlayerPrefvalue", &Shop::PlayerPrefvalue);
  t.Field("shopButton", &Shop::shopButton);
}
LIP_COMPONENT(Shop);

void Shop::OnActivate() {
  // Read only on activation, so a value stored while the node is up takes effect the next time it
  // activates.
  if (GetPrefs().GetInt(PlayerPrefName) != PlayerPrefvalue) return;
  if (!shopButton) {
    node()->SetActive(false);
    return;
  }
  if (Image* image = GetComponent<Image>()) image->greyscale = true;
  if (Button* button = GetComponent<Button>()) button->interactable = false;
}

void AdsClick::Describe(TypeBuilder<AdsClick>& t) {
  t.Field("TragetObject", &AdsClick::TragetObject);
  t.Field("SendMessageToTraget", &AdsClick::SendMessageToTraget);
}
LIP_COMPONENT(AdsClick);

void AdsClick::OnFrame() {
  Input& input = Input::Get();
  // The count is tested before touch 0 is dereferenced. Only the Began phase passes, so a finger
  // held down does not repeat the message.
  if (input.touchCount() < 1 || input.GetTouch(0)->phase != TouchPhase::Began) return;
  if (!Utility::isClicked_2D(node())) return;
  if (Node* target = TragetObject.get()) Engine::Current().SendMessage(target, SendMessageToTraget);
}

// The menus open secure pages only; the device refuses malformed addresses of any scheme.
bool IsOpenableAddress(std::string_view address) { return StartsWithNoCase(address, "https://"); }

bool OpenExternalPage(std::string_view settingsKey) {
  std::string address = GetSettings().Text(settingsKey);
  // An empty text fails this test too, while the letter case of the scheme does not matter.
  if (!IsOpenableAddress(address)) {
    LogWarning("external page {}: \"{}\" is not an https address; not opened", settingsKey, address);
    return false;
  }
  return GetDevice().OpenUrl(address);
}

bool SimpleAdsCaller::secondtime = false;

void SimpleAdsCaller::Describe(TypeBuilder<SimpleAdsCaller>& t) {
  t.Field("loading", &SimpleAdsCaller::loading);
}
LIP_COMPONENT(SimpleAdsCaller);

void SimpleAdsCaller::OnFirstRun() {
  Node* overlay = node()->root();
  // Comes before the one-shot flags, so a start that ends here leaves them set for a later one.
  if (GetRemoteSettings().GetBool("ReviewGame_7", false)) {
    overlay->SetActive(false);
    return;
  }
  // Each flag is cleared as it is used and keeps the overlay up for one start. With both set, the
  // second one covers the next start.
  if (AppController::VideoAdCall) {
    AppController::VideoAdCall = false;
    return;
  }
  if (AppController::cpAllowFalse) {
    AppController::cpAllowFalse = false;
    return;
  }
  // Only the first start to get this far takes this branch; later ones hide the loading node as
  // well.
  if (!secondtime) {
    overlay->SetActive(false);
    secondtime = true;
    return;
  }
  overlay->SetActive(false);
  if (Node* l = loading.get()) l->SetActive(false);
}

}  // namespace lip
