#include "tools/stickers.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"

namespace lip {

namespace {

// The edit frame's children: the sounds of delete, edit and confirm.
constexpr size_t kDeleteSound = 0, kEditSound = 1, kConfirmSound = 2;
constexpr float kEditTurn = 135;  // the handle sits on the lower right corner
constexpr float kMinSize = 30, kMaxSize = 130;

Vec2 PointerOnScreen() { return Engine::Current().Module<Input>().mousePosition(); }

Vec2 OnScreen(const Node& n) {
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(n.position()).xy() : Vec2{0, 0};
}

void SetImageAlpha(Node* n, float alpha) {
  if (Image* image = n->GetComponent<Image>()) image->color = {1, 1, 1, alpha};
}

}  // namespace

Vec3 PointerInWorld() {
  Camera* cam = Camera::main();
  const Vec2 p = PointerOnScreen();
  return cam ? cam->ScreenToWorldPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
}

// Deco ---------------------------------------------------------------------------------------------

void Deco::Describe(TypeBuilder<Deco>& t) {
  t.Field("CommonSound", &Deco::CommonSound)
      .Field("distance", &Deco::distance)
      .Field("ratio", &Deco::ratio)
      .Field("clamped", &Deco::clamped)
      .Field("hasMoved", &Deco::hasMoved);
  t.Op("InitializeDeco", &Deco::InitializeDeco)
      .Op("SelectDeco", &Deco::SelectDeco)
      .Op("DeselectDeco", &Deco::DeselectDeco)
      .Op("StartEditing", &Deco::StartEditing)
      .Op("Edit", &Deco::Edit)
      .Op("OkSound", &Deco::OkSound)
      .Op("DelelteDeco", &Deco::DelelteDeco)
      .Op("AddDeleteStep", &Deco::AddDeleteStep)
      .Op("Reposition", &Deco::Reposition);
}
LIP_COMPONENT(Deco);

// A new sticker becomes the one being edited a moment after it appears.
void Deco::OnFirstRun() { Invoke("InitializeDeco", 0.1f); }

void Deco::InitializeDeco() { SelectDeco(); }

Node* Deco::frame() const { return node()->childCount() > 0 ? node()->child(0) : nullptr; }

void Deco::SelectDeco() {
  hasMoved = false;
  // The other sticker's DeselectDeco empties currentDeco, so this one may be stored only
  // afterwards.
  if (Deco* other = currentDeco.get(); other && other != this) other->DeselectDeco();
  currentDeco = this;
  SetShown(frame(), true);
}

void Deco::DeselectDeco() {
  currentDeco = Handle<Deco>();
  SetShown(frame(), false);
}

bool Deco::PlayFrameSound(size_t index) {
  Node* shared = CommonSound.get();
  Node* f = frame();
  Node* holder = f && f->childCount() > index ? f->child(index) : nullptr;
  SoundSource* from = holder ? holder->GetComponent<SoundSource>() : nullptr;
  SoundSource* to = shared ? shared->GetComponent<SoundSource>() : nullptr;
  if (!from || !to) {
    LogDebug("sticker \"{}\": no {} for its sound", node()->name(), !to ? "shared sound" : "frame sound");
    return false;
  }
  // The clip plays on the shared node instead of the frame's own source, so the delete sound can
  // go on after the sticker is destroyed.
  to->clip = from->clip;
  AppController::soundCheck(shared);
  return true;
}

void Deco::StartEditing() {
  if (!PlayFrameSound(kEditSound)) return;
  distance = Length(PointerOnScreen() - OnScreen(*node()));
  // Sticker width per pixel of pointer distance: 100 wide and grabbed 50 pixels away gives 2. A
  // grab on the exact centre gives 0 instead of a division by zero.
  ratio = distance > 0 ? node()->size().x / distance : 0;
}

// An unturned sticker has its corner towards (1, -1), and there atan2 gives -135, so the result is
// 0. For a pointer straight to the right, (1, 0), it is -90 + 135 = 45.
float Deco::EditAngle(Vec2 d) { return std::atan2(-d.x, d.y) * 180.0f / kPi + kEditTurn; }

void Deco::Edit() {
  // The size the handle asks for is kept but not applied: stickers keep their size.
  distance = Length(PointerOnScreen() - OnScreen(*node()));
  // With a ratio of 2, a pointer 40.7 pixels away asks for 40 * 2 = 80, and one 70 pixels away for
  // 140, held to 130.
  clamped = std::clamp(std::floor(distance) * ratio, kMinSize, kMaxSize);
  const Vec3 d = PointerInWorld() - node()->position();
  node()->SetRotation(Quat::FromZ(EditAngle({d.x, d.y})));
}

void Deco::OkSound() { PlayFrameSound(kConfirmSound); }

void Deco::DelelteDeco() {
  if (!PlayFrameSound(kDeleteSound)) return;
  // Clears the selection before the node goes, so currentDeco does not keep pointing at a sticker
  // being destroyed.
  DeselectDeco();
  Engine::Current().Destroy(node());
}

// DiamondStickerDrag ---------------------------------------------------------------------------------

LIP_COMPONENT(DiamondStickerDrag);

void DiamondStickerDrag::OnPointerDown(const PointerEventData&) {
  Node* self = node();
  // Every sticker of the container lets go of its frame, this one included; the press then shows
  // this sticker's frame without making it the selected one.
  if (Node* container = self->parent()) {
    std::vector<Handle<Deco>> stickers;
    for (const auto& child : container->children())
      if (Deco* d = child->GetComponent<Deco>()) stickers.emplace_back(d);
    for (const Handle<Deco>& d : stickers)
      if (Deco* deco = d.get()) deco->DeselectDeco();
  }
  if (Node* f = self->childCount() > 0 ? self->child(0) : nullptr) f->SetActive(true);
  SetImageAlpha(self, 1);
  AppController::soundCheck(self);
  MoveToPointer(kPressMinY, kPressMaxY);
}

void DiamondStickerDrag::OnDrag(const PointerEventData&) { MoveToPointer(kDragMinY, kDragMaxY); }

void DiamondStickerDrag::OnPointerUp(const PointerEventData&) {
  SetImageAlpha(node(), 0);
  if (SoundSource* s = GetComponent<SoundSource>()) s->Stop();
}

void DiamondStickerDrag::MoveToPointer(float minY, float maxY) {
  const Vec3 p = PointerInWorld();
  // The sticker keeps its own depth; the pointer's z comes from a screen point at depth 0 and
  // would move it out of its layer.
  const float z = node()->position().z;
  // The lift is added before the limits apply. A pointer at y 1.0 asks for 1.3, which a press
  // holds to 0.2 and a drag to 1.2.
  node()->SetPosition({std::clamp(p.x + kLift, -kMaxX, kMaxX), std::clamp(p.y + kLift, minY, maxY), z});
}

}  // namespace lip
