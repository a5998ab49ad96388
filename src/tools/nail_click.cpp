/*
 * Copies a design's sprites onto a target card, or records a pressed slot and plays its hand
 * animation. The card is filled on activation when `Task` is set; the press arrives through the
 * operation ClickNail. Both paths use `hand`, as the design in one and as the animated node in the
 * other. The recorded choice is static, so a press on any slot replaces the previous one.
 */
#include "tools/nail_click.h"

#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "state/app_controller.h"

namespace lip {

int NailClick::fingerNumber = 0;
Vec3 NailClick::NailScale{};
std::string NailClick::AnimationName1;

void NailClick::ResetForTests() {
  fingerNumber = 0;
  NailScale = {};
  AnimationName1.clear();
}

void NailClick::Describe(TypeBuilder<NailClick>& t) {
  t.Field("Task", &NailClick::Task).Field("hand", &NailClick::hand).Field("circleItemAllow", &NailClick::circleItemAllow);
  t.Op("MatchingNail", &NailClick::MatchingNail).Op("ClickNail", &NailClick::ClickNail);
}
LIP_COMPONENT(NailClick);

void NailClick::OnActivate() {
  if (Task) MatchingNail(hand.get());
  // Runs for pressed slots and target cards alike, even when the filling stopped early.
  for (size_t i = 0; i < node()->childCount(); ++i)
    if (Image* image = node()->child(i)->GetComponent<Image>()) image->preserveAspect = true;
}

// A content fault (too few slots, layers or markers) stops here; what was copied stays.
void NailClick::MatchingNail(Node* g) {
  Node* self = node();
  // Clearing is a separate pass, so old sprites are gone even if the design is absent or too
  // short.
  for (int i = 0; i < kLayers; ++i) {
    if (static_cast<int>(self->childCount()) <= i) {
      LogWarning("target \"{}\" has {} slots, not {}", self->Path(), self->childCount(), kLayers);
      return;
    }
    if (SpriteRenderer* r = self->child(i)->GetComponent<SpriteRenderer>()) r->sprite = nullptr;
  }
  if (!g) {
    LogWarning("target \"{}\" has no design", self->Path());
    return;
  }
  for (int i = 0; i < kLayers; ++i) {
    if (static_cast<int>(g->childCount()) <= i) {
      LogWarning("design \"{}\" has {} layers, not {}", g->Path(), g->childCount(), kLayers);
      return;
    }
    SpriteRenderer* from = g->child(i)->GetComponent<SpriteRenderer>();
    if (from && from->sprite) {
      if (SpriteRenderer* to = self->child(i)->GetComponent<SpriteRenderer>()) to->sprite = from->sprite;
    } else if (i >= 2) {
      Node* markers = circleItemAllow.get();
      if (!markers || static_cast<int>(markers->childCount()) <= i - 2) {
        LogWarning("target \"{}\" has no marker for layer {}", self->Path(), i);
        return;
      }
      markers->child(i - 2)->SetActive(false);
    }
  }
}

void NailClick::ClickNail(std::string AnimationName) {
  LogDebug("ClickNail");
  AppController::soundCheck(node());
  NailScale = node()->localScale();
  fingerNumber = node()->siblingIndex();
  AnimationName1 = AnimationName;
  // Turned off so that the chosen slot does not react to another press.
  if (Image* image = GetComponent<Image>()) image->raycastTarget = false;
  if (Node* h = hand.get()) {
    if (Animator* anim = h->GetComponent<Animator>()) {
      anim->Rebind();
      anim->Play(AnimationName);
    }
  }
}

}  // namespace lip
