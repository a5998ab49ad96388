#include "flow/loading_for_every_scene.h"

#include "ads/ads_manager.h"
#include "flow/loading_overlay.h"
#include "flow/play.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture.h"
#include "select/casual_select.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/level_folders.h"

namespace lip {

namespace {
constexpr float kOverlayTime = 3.0f;

// Places in a level template: child 0 is the interface canvas (its child 1 the face background,
// child 5 the face button); child 1 holds the design layers and, last, the face sprite.
Node* FaceBackgroundOf(Node* level) {
  // Nodes are found by position, so the child count is checked first and a template with too few
  // children gives null.
  Node* canvas = level->childCount() > 0 ? level->child(0) : nullptr;
  return canvas && canvas->childCount() > 1 ? canvas->child(1) : nullptr;
}
Node* FaceButtonOf(Node* level) {
  Node* canvas = level->childCount() > 0 ? level->child(0) : nullptr;
  return canvas && canvas->childCount() > 5 ? canvas->child(5) : nullptr;
}
Node* FaceSpriteOf(Node* level) {
  Node* layers = level->childCount() > 1 ? level->child(1) : nullptr;
  // Taking the last child lets the number of design layers vary: with four children the face
  // sprite is index 3.
  return layers && layers->childCount() > 0 ? layers->child(layers->childCount() - 1) : nullptr;
}
}  // namespace

void LoadingForEveryScene::Describe(TypeBuilder<LoadingForEveryScene>& t) {
  t.Field("MatchScene", &LoadingForEveryScene::MatchScene);
  t.Field("MainMenu", &LoadingForEveryScene::MainMenu);
  t.Field("g", &LoadingForEveryScene::g);
  t.Op("FlaseMe", &LoadingForEveryScene::FlaseMe);
  t.Op("BgChange", &LoadingForEveryScene::BgChange);
}
LIP_COMPONENT(LoadingForEveryScene);

std::string LoadingForEveryScene::LevelTemplatePath() {
  return LevelTemplateUnder(AppController::levelName, AppController::currentLevelSelected);
}

void LoadingForEveryScene::OnActivate() {
  loadingScript = this;
  LogDebug("loading screen \"{}\" up", node()->Path());
}

// The overlay is modal while it is up; whatever hides it hands input back, unless a dialog
// opened under it is still up.
void LoadingForEveryScene::OnDeactivate() { AppController::IsDialog = AppController::AnyDialogOpen(); }

void LoadingForEveryScene::OnFirstRun() {
  // The text names the operation registered in Describe, so the two must stay the same.
  Invoke("FlaseMe", kOverlayTime);
  if (MatchScene) BuildLevel();
  // When ShowAd is set the overlay goes at once instead of after 3 s, but only after the level is
  // built.
  if (AdsManager::ShowAd) node()->SetActive(false);
}

void LoadingForEveryScene::BuildLevel() {
  // The default is stored in shared state, not just used here, so that ChosenFaceMark and later
  // readers see the same face as the level.
  if (AppController::faceSelected.empty()) AppController::faceSelected = "1";
  const std::string path = LevelTemplatePath();
  const Node* prototype = GetTemplates().LoadTemplate(path);
  if (!prototype) {
    LogWarning("play scene: no level template \"{}\"", path);
    // gm stays empty on this path, which PutFace and BgChange both test for.
    return;
  }
  Node* level = Engine::Current().Instantiate(*prototype);
  gm = level;
  if (Node* faceButton = FaceButtonOf(level)) {
    // The level comes from a template, so its face button receives this scene's face panel only
    // now.
    if (Play* play = faceButton->GetComponent<Play>()) play->bg = g;
  }
  if (Canvas* canvas = level->GetComponentInChildren<Canvas>(true)) canvas->worldCamera = Camera::main();
  PutFace(AppController::faceSelected);
  LogInfo("level \"{}\" with face {}", path, AppController::faceSelected);
}

void LoadingForEveryScene::PutFace(const std::string& face) {
  Node* level = gm.get();
  if (!level) return;
  Resources& resources = GetResources();
  SetPicture(FaceBackgroundOf(level), resources.LoadSprite(FaceBackgroundPath(face)));
  SetPicture(FaceSpriteOf(level), resources.LoadSprite(FaceSpritePath(face)));
}

void LoadingForEveryScene::FlaseMe() {
  if (MainMenu) {
    if (Node* shown = g.get()) shown->SetActive(true);
  }
  // Hiding the node also leads to OnDeactivate, which works out the dialog flag again.
  node()->SetActive(false);
}

void LoadingForEveryScene::BgChange() {
  const std::string& face = AppController::faceSelected;
  LogInfo("Face Changed to {}", face);
  // SpecialOrMatching serves as the event name, so an empty one means no report.
  if (!CasualSelect::SpecialOrMatching.empty())
    AppMetricaReportEvent::ReportEvent(CasualSelect::SpecialOrMatching, "FaceId " + face);
  if (!gm) {
    LogWarning("face change: no level in this scene");
    return;
  }
  PutFace(face);
}

}  // namespace lip
