/*
 * Keeps the player's face choice as text in AppController::faceSelected and turns it into
 * pictures. FaceSelect and FaceSelectInGamePlay write that shared value. FaceSelectFreeScene reads
 * it to build its two sprite paths, so a choice has to be stored before it runs.
 */
#include "select/play_face.h"

#include <stdexcept>

#include "platform/button.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sprite_renderer.h"
#include "select/level_folders.h"
#include "services/ads_manager.h"
#include "state/app_controller.h"

namespace lip {

namespace {
// An interface image's sprite, or else a sprite renderer's.
void SetFacePicture(Node* n, const std::string& path) {
  if (!n) return;
  std::shared_ptr<Sprite> sprite = GetResources().LoadSprite(path);
  // An Image takes precedence: a node that carries both components has only its Image changed.
  if (Image* image = n->GetComponent<Image>()) {
    image->sprite = std::move(sprite);
  } else if (SpriteRenderer* renderer = n->GetComponent<SpriteRenderer>()) {
    renderer->sprite = std::move(sprite);
  }
}
}  // namespace

namespace play_face {

void FaceSelect(Node* self, Node* st) {
  Node* pressed = EventSystem::Get().currentSelected();
  if (!self || !pressed) return;
  const auto& faces = self->children();
  for (size_t i = 0; i < faces.size(); ++i) {
    // Matching goes by name, not by node, so among children with equal names the first one wins.
    if (faces[i]->name() != pressed->name()) continue;
    // The number is the child's position counted from one: pressing the third child stores "3".
    // Reordering the panel's children therefore changes which face each button picks.
    AppController::faceSelected = std::to_string(i + 1);
    if (st) {
      if (Button* start = st->GetComponent<Button>()) start->interactable = true;
      if (Image* look = st->GetComponent<Image>()) look->greyscale = false;
    }
    return;
  }
}

void FaceSelectInGamePlay(Node* self, const std::string& st) {
  if (!self) return;
  Node* panel = self->parent() ? self->parent() : self;
  panel->root()->SetActive(false);
  AppController::faceSelected = st;
}

void FaceButton(Node* bg) {
  if (bg) bg->SetActive(true);
  AdsManager::RequestTimedAd();
}

void FaceSelectFreeScene(Node* bg, Node* Privacy1) {
  SetFacePicture(bg, FaceBackgroundPath(AppController::faceSelected));
  SetFacePicture(Privacy1, FaceSpritePath(AppController::faceSelected));
}

}  // namespace play_face

void ChangeFaceOfLevel() {
  // The play scene's loading screen swaps the level's pictures (BgChange); until it is part of
  // the build there is no level to change.
  throw std::runtime_error("no loading screen with a level in this scene");
}

}  // namespace lip
