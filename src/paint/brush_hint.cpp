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
      .Field("reach", &BrushHint::reach)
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

namespace {
// The strokes that cover the lips, top to bottom: each row's height and half-width in shares of
// `reach` and `sweep`, narrower towards the peaks of the upper lip and the bottom of the lower.
struct Row {
  float y, halfWidth;
};
constexpr Row kRows[] = {{0.6f, 0.65f}, {0.2f, 0.9f}, {-0.2f, 0.95f}, {-0.6f, 0.8f}, {-0.9f, 0.5f}};
}  // namespace

std::vector<Vec3> BrushHint::Strokes() const {
  // Where the finger goes, row after row, left to right and back: `lift` below where the brush
  // paints.
  std::vector<Vec3> points;
  bool rightwards = true;
  for (const Row& r : kRows) {
    const Vec3 a = lips + Vec3(-r.halfWidth * sweep, r.y * reach - lift, 0);
    const Vec3 b = lips + Vec3(r.halfWidth * sweep, r.y * reach - lift, 0);
    points.push_back(rightwards ? a : b);
    points.push_back(rightwards ? b : a);
    rightwards = !rightwards;
  }
  return points;
}

BrushHint::Pose BrushHint::PoseAt(float t) const {
  // One showing, in shares of the period: come in to the brush, press on it, carry it to the
  // first row, paint the rows at an even speed, lift off and go back to the start. The hand stays
  // pressed (a little smaller) all the time it holds the brush.
  constexpr float kPressed = 0.86f;
  const float u = std::fmod(std::max(t, 0.0f), period) / period;
  const Vec3 start = rest + Vec3(0.5f, -0.9f, 0);
  const std::vector<Vec3> strokes = Strokes();
  Pose p;
  if (u < 0.1f) {
    p.finger = Lerp(start, rest, Ease(u / 0.1f));
  } else if (u < 0.14f) {
    p.finger = rest;
    p.press = 1 - (1 - kPressed) * Ease((u - 0.1f) / 0.04f);
    p.carrying = u >= 0.12f;
  } else if (u < 0.22f) {
    p.finger = Lerp(rest, strokes.front(), Ease((u - 0.14f) / 0.08f));
    p.press = kPressed;
    p.carrying = true;
  } else if (u < 0.88f) {
    float length = 0;
    for (size_t i = 1; i < strokes.size(); ++i) length += Length(strokes[i] - strokes[i - 1]);
    float along = (u - 0.22f) / 0.66f * length;
    p.finger = strokes.back();
    for (size_t i = 1; i < strokes.size(); ++i) {
      const float piece = Length(strokes[i] - strokes[i - 1]);
      if (along <= piece) {
        p.finger = Lerp(strokes[i - 1], strokes[i], piece > 0 ? along / piece : 1);
        break;
      }
      along -= piece;
    }
    p.press = kPressed;
    p.carrying = true;
  } else if (u < 0.92f) {
    p.finger = strokes.back();
    p.press = kPressed + (1 - kPressed) * Ease((u - 0.88f) / 0.04f);
  } else {
    p.finger = Lerp(strokes.back(), start, Ease((u - 0.92f) / 0.08f));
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
