#include "photo/main_share.h"

#include "platform/ui/image.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void MainShare::Describe(TypeBuilder<MainShare>& t) {
  t.Field("freeShare", &MainShare::freeShare)
      .Field("gm", &MainShare::gm)
      .Field("otherButtons", &MainShare::otherButtons)
      .Field("otherButtons1", &MainShare::otherButtons1)
      .Field("camera", &MainShare::camera)
      .Field("lips", &MainShare::lips)
      .Field("shareBody", &MainShare::shareBody)
      .Field("once", &MainShare::once);
  t.Op("ShareClick", &MainShare::ShareClick)
      .Op("FreeShareClick", &MainShare::FreeShareClick)
      .Op("sprite", &MainShare::sprite)
      .Op("FreeSprite", &MainShare::FreeSprite);
}
LIP_COMPONENT(MainShare);

MainShare* MainShareIn(Node* panel) { return panel ? panel->GetComponentInChildren<MainShare>(true) : nullptr; }

// The panel starts hidden; the photo shows it.
void MainShare::OnFirstRun() {
  if (freeShare || once) return;
  once = true;
  if (Node* panel = node()->parent()) panel->SetActive(false);
}

void MainShare::ShareClick() { LogInfo("share requested from \"{}\" (the share sheet is not built yet)", node()->Path()); }

void MainShare::FreeShareClick() {
  LogInfo("free-style share requested from \"{}\" (the share sheet is not built yet)", node()->Path());
}

void MainShare::sprite(bool value) {
  FreeSprite(value);
  if (Node* l = lips.get()) l->SetActive(true);
  for (const Handle<Node>& h : gm)
    if (Node* n = h.get()) n->SetActive(value);
}

void MainShare::FreeSprite(bool value) {
  for (const auto& h : otherButtons)
    if (SpriteRenderer* r = h.get()) r->SetEnabled(value);
  SetButtonImages(value);
}

void MainShare::SetButtonImages(bool enabled) {
  for (const auto& h : otherButtons1)
    if (Image* i = h.get()) i->SetEnabled(enabled);
}

void MainShare::SetButtonImage(size_t index, bool enabled) {
  if (index < otherButtons1.size())
    if (Image* i = otherButtons1[index].get()) i->SetEnabled(enabled);
}

}  // namespace lip
