#include "tools/matching.h"

#include "paint/color_appear.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"
#include "state/level_end.h"

namespace lip {

void NailClick::ResetForTests() { g_gameState.nailClick = {}; }

void NailClick::Describe(TypeBuilder<NailClick>& t) {
  t.Field("Task", &NailClick::Task)
      .Field("hand", &NailClick::hand)
      .Field("circleItemAllow", &NailClick::circleItemAllow);
  t.Op("MatchingNail", &NailClick::MatchingNail).Op("ClickNail", &NailClick::ClickNail);
}
LIP_COMPONENT(NailClick);

void NailClick::OnActivate() {
  // The card is refilled at each activation. If the filling stops early, the loop below still sets
  // the aspect flag on the slots.
  if (Task) MatchingNail(hand.get());
  for (size_t i = 0; i < node()->childCount(); ++i)
    if (Image* image = node()->child(i)->GetComponent<Image>()) image->preserveAspect = true;
}

// A content fault (too few slots, layers or markers) stops here; what was copied stays.
void NailClick::MatchingNail(Node* g) {
  Node* self = node();
  // All slots are emptied before any copying, so a layer the design lacks cannot keep the sprite
  // of an earlier design. With no design at all, the card ends up blank.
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
      // Layer 4 uses marker 2, so at least 3 markers must exist; with 2 the test 2 <= 2 holds and
      // the filling stops.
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
  // The choice is stored before the animation starts, so it is in place whenever that animation
  // ends.
  NailScale = node()->localScale();
  fingerNumber = node()->siblingIndex();
  AnimationName1 = AnimationName;
  // The slot's image stops receiving pointer hits, so it does not take a second press.
  if (Image* image = GetComponent<Image>()) image->raycastTarget = false;
  if (Node* h = hand.get()) {
    if (Animator* anim = h->GetComponent<Animator>()) {
      anim->Rebind();
      anim->Play(AnimationName);
    }
  }
}

void NextDesignClick::Describe(TypeBuilder<NextDesignClick>& t) {
  t.Field("circleAnimate", &NextDesignClick::circleAnimate)
      .Field("TopBar", &NextDesignClick::TopBar)
      .Field("share", &NextDesignClick::share)
      .Field("Restart", &NextDesignClick::Restart)
      .Field("isFree", &NextDesignClick::isFree);
  t.Op("NextFingerFree", &NextDesignClick::NextFingerFree)
      .Op("ToolClick", &NextDesignClick::ToolClick)
      .Op("CircleAnimation", &NextDesignClick::CircleAnimation);
}
LIP_COMPONENT(NextDesignClick);

void NextDesignClick::NextFingerFree() {
  // A step may have one painter only; the missing second one is skipped.
  if (Node* painters = circleAnimate.get()) {
    // Only the first two children are treated as painters; further ones are left alone.
    for (size_t i = 0; i < 2 && i < painters->childCount(); ++i) {
      ColorAppear* painter = painters->child(i)->GetComponent<ColorAppear>();
      if (!painter) continue;
      painter->SetEnabled(false);
      // The brush is reached through its own handle and hidden separately, since disabling the
      // painter component does not deactivate another node.
      if (Node* brush = painter->burshDrag.get()) brush->SetActive(false);
    }
  }
  // From 0, four calls raise the count to 4; the fifth reaches 5, opens the panel and starts again
  // at 0. The reset does not depend on the panel being set.
  if (++freeShare == kShareEvery) {
    if (Node* restart = Restart.get())
      if (Animator* anim = restart->GetComponent<Animator>()) anim->SetEnabled(true);
    freeShare = 0;
    if (Node* bar = TopBar.get()) bar->SetActive(true);
    if (Node* panel = share.get()) {
      panel->SetActive(true);
      AppController::soundCheck(panel);
    }
  }
  // Done at every step, with or without the panel, and last, after the handles have been used.
  node()->SetActive(false);
  LogDebug("New State");
}

void NextDesignClick::ToolClick() { AppController::soundCheck(node()); }

void NextDesignClick::CircleAnimation(int t) {
  // Left enabled, the animator could write over the scale set below. It is switched off even when
  // t turns out to be out of range.
  if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(false);
  // The negative test comes first because the cast would turn -1 into a huge index. With 3
  // circles, 0 to 2 pass and 3 is logged.
  if (t < 0 || static_cast<size_t>(t) >= node()->childCount()) {
    LogWarning("circle animation of \"{}\": no circle {}", node()->Path(), t);
    return;
  }
  Node* circle = node()->child(static_cast<size_t>(t));
  // Set before the tween is enabled, so the tween begins with the circle at full size.
  circle->SetLocalScale({1, 1, 1});
  if (TweenPlayer* tween = circle->GetComponent<TweenPlayer>()) tween->SetEnabled(true);
}

void MatchComplete::Describe(TypeBuilder<MatchComplete>& t) {
  t.Field("active", &MatchComplete::active)
      .Field("deaAtive", &MatchComplete::deaAtive)
      .Field("hand", &MatchComplete::hand);
  t.Op("MatchingComplete", &MatchComplete::MatchingComplete);
}
LIP_COMPONENT(MatchComplete);

void MatchComplete::MatchingComplete() {
  LogDebug("djl");
  // The level is done from here on (counted already when its finale came first).
  LevelEnd::Count();
  if (Image* image = GetComponent<Image>()) image->SetEnabled(false);
  if (node()->childCount() > 0) node()->child(0)->SetActive(false);
  AppController::soundCheck(node());
  for (const Handle<Node>& h : active) {
    if (Node* n = h.get()) {
      n->SetActive(true);
      AppController::soundCheck(n);
    }
  }
  for (const Handle<Node>& h : deaAtive)
    if (Node* n = h.get()) n->SetActive(false);
}

void Cooldown::Describe(TypeBuilder<Cooldown>& t) {
  t.Field("cooldown", &Cooldown::cooldown)
      .Field("coolingDown", &Cooldown::coolingDown)
      .Field("waitTime", &Cooldown::waitTime);
}
LIP_COMPONENT(Cooldown);

void Cooldown::OnFrame() {
  // A waitTime of 0 or less leaves the fill alone. With 30, a frame of 0.3 s takes 0.3 / 30 = 0.01
  // off it.
  if (!coolingDown || waitTime <= 0) return;
  if (Image* image = cooldown.get())
    image->SetFillAmount(image->fillAmount() - Engine::Current().time().deltaTime / waitTime);
}

}  // namespace lip
