#include "paint/brush_hint.h"

#include <algorithm>
#include <cmath>

#include "paint/color_appear.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

void BrushHint::Describe(TypeBuilder<BrushHint>& t) {
  t.Field("brush", &BrushHint::brush)
      .Field("hand", &BrushHint::hand)
      .Field("ghost", &BrushHint::ghost)
      .Field("rest", &BrushHint::rest)
      .Field("lips", &BrushHint::lips)
      .Field("sweep", &BrushHint::sweep)
      .Field("lift", &BrushHint::lift)
      .Field("period", &BrushHint::period);
}
LIP_COMPONENT(BrushHint);

namespace {
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
void Show(Node* n, bool on) {
  if (n && n->activeSelf() != on) n->SetActive(on);
}
}  // namespace

BrushHint::Pose BrushHint::PoseAt(float t) const {
  // One showing, in shares of the period: come in to the brush, press on it, carry it to the
  // lips' left corner, sweep right and back, lift off and go back to the start.
  const float u = std::fmod(std::max(t, 0.0f), period) / period;
  const Vec3 start = rest + Vec3(0.5f, -0.9f, 0);
  // The finger holds the brush `lift` below where the brush paints.
  const Vec3 left = lips + Vec3(-sweep, -lift, 0), right = lips + Vec3(sweep, -lift, 0);
  Pose p;
  if (u < 0.15f) {
    p.finger = Lerp(start, rest, Ease(u / 0.15f));
  } else if (u < 0.25f) {
    p.finger = rest;
    p.press = 1 - 0.15f * std::sin((u - 0.15f) / 0.1f * 3.14159265f);
    p.carrying = u >= 0.2f;
  } else if (u < 0.45f) {
    p.finger = Lerp(rest, left, Ease((u - 0.25f) / 0.2f));
    p.carrying = true;
  } else if (u < 0.85f) {
    // Right and back: half a cosine each way.
    const float s = (u - 0.45f) / 0.4f;
    p.finger = Lerp(left, right, 0.5f - 0.5f * std::cos(s * 2 * 3.14159265f));
    p.carrying = true;
  } else {
    p.finger = Lerp(left, start, Ease((u - 0.85f) / 0.15f));
  }
  return p;
}

void BrushHint::OnFirstRun() {
  if (GetPrefs().HasKey(keys::kBrushHint)) {
    node()->SetActive(false);
    return;
  }
  Show(hand.get(), false);
  Show(ghost.get(), false);
}

void BrushHint::OnFrame() {
  ColorAppear* painter = ColorAppear::ca.get();
  if (painter && painter->detected()) {
    Finish();
    return;
  }
  Node* b = brush.get();
  // Only while the brush waits at rest, so the hand never points at nothing.
  const bool showing = b && b->activeInHierarchy() && !AppController::IsDialog;
  if (!showing) {
    clock_ = 0;
    Show(hand.get(), false);
    Show(ghost.get(), false);
    return;
  }
  clock_ += Engine::Current().time().deltaTime;
  const Pose p = PoseAt(clock_);
  if (Node* h = hand.get()) {
    Show(h, true);
    h->SetPosition({p.finger.x, p.finger.y, h->position().z});
    h->SetLocalScale({p.press, p.press, 1});
  }
  if (Node* g = ghost.get()) {
    Show(g, p.carrying);
    g->SetPosition({p.finger.x, p.finger.y + lift, g->position().z});
  }
}

void BrushHint::Finish() {
  GetPrefs().SetInt(keys::kBrushHint, 1);
  node()->SetActive(false);
}

}  // namespace lip
