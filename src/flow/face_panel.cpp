#include "flow/face_panel.h"

#include <stdexcept>
#include <string>

#include "flow/loading_for_every_scene.h"
#include "flow/play.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"

namespace lip {

namespace {
constexpr Color kChosen{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
constexpr Color kOthers{1, 1, 1, 1};

void SetNormalColor(Node* n, Color c) {
  if (Button* b = n->GetComponent<Button>()) b->normalColor = c;
}

// The play scene's loading screen swaps the running level's pictures.
void ChangeFaceOfLevel() {
  LoadingForEveryScene* loading = LoadingForEveryScene::loadingScript.get();
  // FaceSelect catches and logs this, so the choice itself stands in a scene without a loading
  // screen.
  if (!loading) throw std::runtime_error("no loading screen in this scene");
  loading->BgChange();
}
}  // namespace

std::string FaceNumberText(int index) { return std::to_string(index + 1); }

void FacePanel::Describe(TypeBuilder<FacePanel>& t) {
  t.Field("tick", &FacePanel::tick)
      .Field("bg", &FacePanel::bg)
      .Field("button", &FacePanel::button)
      .Field("nativeAd", &FacePanel::nativeAd);
  t.Op("FaceSelect", &FacePanel::FaceSelect);
}
LIP_COMPONENT(FacePanel);

// All faces are open: the lock marks go.
void FacePanel::OnCreate() {
  for (const auto& face : node()->children()) {
    // The try is inside the loop, so a button without children is logged and the remaining ones
    // still lose their marks.
    try {
      if (face->childCount() == 0) throw std::runtime_error("no lock mark");
      face->child(0)->SetActive(false);
    } catch (const std::exception& e) {
      LogWarning("face button \"{}\": {}", face->Path(), e.what());
    }
  }
}

void FacePanel::FaceSelect() {
  Node* pressed = EventSystem::Get().currentSelected();
  if (!pressed) return;
  Node* chosen = nullptr;
  const auto& faces = node()->children();
  for (size_t i = 0; i < faces.size(); ++i) {
    Node* face = faces[i].get();
    // Buttons are matched by name: if two children share the pressed name, both turn grey and the
    // later index is kept.
    if (face->name() != pressed->name()) {
      SetNormalColor(face, kOthers);
    } else {
      chosen = face;
      AppController::faceSelected = FaceNumberText(static_cast<int>(i));
      SetNormalColor(face, kChosen);
    }
  }
  // Without a match the shared number is unchanged and the panel stays open.
  if (!chosen) return;
  node()->root()->SetActive(false);
  if (Node* confirm = tick.get())
    if (Button* b = confirm->GetComponent<Button>()) b->Click();
  LogInfo("Face Panel aya : ");
  try {
    ChangeFaceOfLevel();
  } catch (const std::exception& e) {
    LogWarning("Face Panel : {}", e.what());
  }
}

void ChosenFaceMark::Describe(TypeBuilder<ChosenFaceMark>& t) {
  t.Field("faces", &ChosenFaceMark::faces).Field("unchosen", &ChosenFaceMark::unchosen);
}
LIP_COMPONENT(ChosenFaceMark);

void ChosenFaceMark::Follow() {
  Node* row = faces.get();
  const std::string& face = AppController::faceSelected.empty() ? unchosen : AppController::faceSelected;
  Node* chosen = nullptr;
  // An empty face, or a number beyond the last child, leaves chosen null and so hides the mark.
  if (row)
    for (size_t i = 0; i < row->childCount() && !chosen; ++i)
      if (!face.empty() && FaceNumberText(static_cast<int>(i)) == face) chosen = row->child(i);
  if (Image* picture = GetComponent<Image>()) picture->SetEnabled(chosen != nullptr);
  if (!chosen) return;
  // Half the size difference makes the corners meet when both pivots are centred: a face 200 wide
  // and a mark 60 wide give a shift of 70.
  const Vec2 corner = (chosen->size() - node()->size()) * 0.5f;
  // The mark is a sibling of the row, so the row's own offset is added to reach their common
  // parent's space.
  const Vec3 at = row->localPosition() + chosen->localPosition();
  node()->SetLocalPosition({at.x + corner.x, at.y + corner.y, at.z});
}

void ChosenFaceOnStart::Describe(TypeBuilder<ChosenFaceOnStart>& t) {
  t.Field("chooser", &ChosenFaceOnStart::chooser);
}
LIP_COMPONENT(ChosenFaceOnStart);

void ChosenFaceOnStart::OnFirstRun() {
  if (AppController::faceSelected.empty()) return;
  Node* n = chooser.get();
  Play* play = n ? n->GetComponent<Play>() : nullptr;
  if (!play) {
    LogWarning("free style: no face choice to show face {} with", AppController::faceSelected);
    return;
  }
  play->FaceSelectFreeScene();
  LogInfo("free style opens on face {}", AppController::faceSelected);
}

LIP_COMPONENT(CloseOnBackdrop);

void CloseOnBackdrop::OnPointerClick(const PointerEventData&) {
  if (!live()) return;
  node()->root()->SetActive(false);
}

}  // namespace lip
