/*
 * Ends a painting step and prepares the circle that marks one. NextFingerFree silences the
 * painters, counts the step, opens the share panel when the count is full, and then deactivates
 * its own node. CircleAnimation is a separate entry that hands one child from the animator to its
 * tween. The count is static, so it carries on from one step's instance to the next.
 */
#include "tools/next_design_click.h"

#include "paint/color_appear.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/anim/tween_player.h"
#include "state/app_controller.h"

namespace lip {

int NextDesignClick::freeShare = 0;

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
    for (size_t i = 0; i < 2 && i < painters->childCount(); ++i) {
      ColorAppear* painter = painters->child(i)->GetComponent<ColorAppear>();
      if (!painter) continue;
      painter->SetEnabled(false);
      // The brush is deactivated as well, because disabling the painter component leaves other
      // nodes active.
      if (Node* brush = painter->burshDrag.get()) brush->SetActive(false);
    }
  }
  // The increment comes before the test, so a count of 4 becomes 5 and opens the panel in this
  // same call.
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
  node()->SetActive(false);
  LogDebug("New State");
}

void NextDesignClick::ToolClick() { AppController::soundCheck(node()); }

void NextDesignClick::CircleAnimation(int t) {
  // Stopped first, so that the animator does not compete with the scale and tween set below.
  if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(false);
  // Rejects a negative t before the cast to an unsigned index; the node's animator stays off in
  // that case.
  if (t < 0 || static_cast<size_t>(t) >= node()->childCount()) {
    LogWarning("circle animation of \"{}\": no circle {}", node()->Path(), t);
    return;
  }
  Node* circle = node()->child(static_cast<size_t>(t));
  circle->SetLocalScale({1, 1, 1});
  if (TweenPlayer* tween = circle->GetComponent<TweenPlayer>()) tween->SetEnabled(true);
}

}  // namespace lip
