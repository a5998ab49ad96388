// The face choice operations of the navigation button `Play`: the selection panels, the level's
// face button and free style share them.
#include "ads/ads_manager.h"
#include "flow/face_panel.h"
#include "flow/play.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/picture.h"
#include "state/app_controller.h"
#include "state/level_folders.h"

namespace lip {

// Carries the face choice through the shared AppController::faceSelected. FaceSelect writes it
// from the index of the pressed child, FaceSelectInGamePlay from its argument, and
// FaceSelectFreeScene builds both picture paths from whatever was stored last. Pressed and listed
// nodes are matched by name, so the children need distinct names, and their order fixes the
// number.
void Play::FaceSelect(Node* st) {
  Node* pressed = EventSystem::Get().currentSelected();
  if (!pressed) return;
  const auto& faces = node()->children();
  for (size_t i = 0; i < faces.size(); ++i) {
    if (faces[i]->name() != pressed->name()) continue;
    AppController::faceSelected = FaceNumberText(static_cast<int>(i));
    // Reached only after a match, so a press on some other node leaves the start button as it was.
    if (st) {
      if (Button* start = st->GetComponent<Button>()) start->interactable = true;
      if (Image* look = st->GetComponent<Image>()) look->greyscale = false;
    }
    return;
  }
}

void Play::FaceSelectInGamePlay(std::string st) {
  Node* panel = node()->parent() ? node()->parent() : node();
  panel->root()->SetActive(false);
  AppController::faceSelected = std::move(st);
}

void Play::FaceButton() {
  if (Node* panel = bg.get()) panel->SetActive(true);
  AdsManager::RequestTimedAd();
}

void Play::FaceSelectFreeScene() {
  Resources& resources = GetResources();
  SetPicture(bg.get(), resources.LoadSprite(FaceBackgroundPath(AppController::faceSelected)));
  SetPicture(Privacy1.get(), resources.LoadSprite(FaceSpritePath(AppController::faceSelected)));
}

}  // namespace lip
