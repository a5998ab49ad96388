/*
 * Moves a content node inside a viewport by drag, wheel, glide or a set position. Each of these
 * measures both rectangles in the viewport's units, shifts the content with MoveContent and is
 * held to the ends by Clamp or by SetNormalized's own range. Drag events move the content at once,
 * while OnLateFrame derives the glide speed from how far the content's lower corner went since
 * previousMin_. Code that moves the content for another reason must therefore refresh
 * previousMin_, or the jump would count as finger speed.
 */
#include "platform/ui/scroll_rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/input.h"

namespace lip {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.BuiltIn();
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .CustomField("verticalNormalizedPosition",
                   [](ScrollRect& s, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (!j.is_number()) return detail::Fail(e, "expected a number");
                     s.SetVerticalNormalizedPosition(j.get<float>());
                     return true;
                   });
}
LIP_COMPONENT(ScrollRect);

Node* ScrollRect::view() const {
  if (Node* v = viewport.get()) return v;
  return node();
}

// The content's rectangle and the viewport's along one axis, in the viewport's units.
bool ScrollRect::Measure(int axis, Extent& out) const {
  // All four corners are converted because the content may be rotated or scaled against the
  // viewport; the extent is that of their bounding box.
  Node* c = content.get();
  Node* v = view();
  if (!c || !v) return false;
  const Rect cr = LocalRectOf(*c);
  float lo = 0, hi = 0;
  const Vec3 corners[4] = {
      {cr.x, cr.y, 0}, {cr.xMax(), cr.y, 0}, {cr.xMax(), cr.yMax(), 0}, {cr.x, cr.yMax(), 0}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = v->InverseTransformPoint(c->TransformPoint(corners[i]));
    const float value = axis == 0 ? p.x : p.y;
    lo = i == 0 ? value : std::min(lo, value);
    hi = i == 0 ? value : std::max(hi, value);
  }
  const Rect vr = LocalRectOf(*v);
  out = {lo, hi - lo, axis == 0 ? vr.x : vr.y, axis == 0 ? vr.w : vr.h};
  return true;
}

float ScrollRect::Normalized(int axis) const {
  Extent x;
  if (!Measure(axis, x)) return 0;
  // Content that fits has no range to divide by, so the answer is one of the two ends.
  if (x.contentSize <= x.viewSize) return x.viewMin > x.contentMin ? 1.0f : 0.0f;
  return (x.viewMin - x.contentMin) / (x.contentSize - x.viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
  Extent x;
  if (!Measure(axis, x) || x.contentSize <= x.viewSize) return;
  // Written so that NaN fails the comparison and becomes 0.
  value = value > 0 ? std::min(value, 1.0f) : 0.0f;
  // With the view at 0, 400 long, and content 1000 long starting at -300, the position is 300 /
  // 600 = 0.5. Setting 0.25 wants a start of -150, so the content moves by +150.
  const float wantedMin = x.viewMin - value * (x.contentSize - x.viewSize);
  Vec2 d;
  (axis == 0 ? d.x : d.y) = wantedMin - x.contentMin;
  MoveContent(d);
  (axis == 0 ? velocity_.x : velocity_.y) = 0;
  previousMin_ = ContentMin();
}

Vec2 ScrollRect::ContentMin() const {
  Extent x, y;
  if (!Measure(0, x) || !Measure(1, y)) return {};
  return {x.contentMin, y.contentMin};
}

void ScrollRect::MoveContent(Vec2 d) {
  Node* c = content.get();
  Node* v = view();
  if (!c || !v || (d.x == 0 && d.y == 0)) return;
  // Subtracting the converted origin removes the viewport's own position and leaves its rotation
  // and scale applied to the shift.
  const Vec3 worldDelta = v->TransformPoint({d.x, d.y, 0}) - v->TransformPoint({0, 0, 0});
  c->SetPosition(c->position() + worldDelta);
}

void ScrollRect::Clamp() {
  for (int axis = 0; axis < 2; ++axis) {
    Extent x;
    if (!Measure(axis, x) || x.contentSize <= x.viewSize) continue;
    const float n = (x.viewMin - x.contentMin) / (x.contentSize - x.viewSize);
    // A position of 1.2 goes back to 1. SetNormalized also clears the speed on this axis, so a
    // glide ends where the content does.
    if (n < 0 || n > 1) SetNormalized(axis, n);
  }
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  previousMin_ = ContentMin();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  Node* v = view();
  if (!v || !dragging_) return;
  // Both ends of the finger's step are converted with the viewport as it is now, so the content
  // follows the finger whatever the viewport's scale.
  const Vec3 now = ScreenToNodePoint(*v, e.position);
  const Vec3 before = ScreenToNodePoint(*v, e.position - e.delta);
  Vec2 d{horizontal ? now.x - before.x : 0, vertical ? now.y - before.y : 0};
  // Content that fits the viewport has nowhere to go on that axis.
  Extent x;
  for (int axis = 0; axis < 2; ++axis)
    if (!Measure(axis, x) || x.contentSize <= x.viewSize) (axis == 0 ? d.x : d.y) = 0;
  MoveContent(d);
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDeactivate() {
  dragging_ = false;
  velocity_ = {};
}

// The mouse wheel over the viewport moves the content a fixed step per notch, on the axis the view
// scrolls (vertical first), and stops a glide.
void ScrollRect::FollowWheel() {
  Node* v = view();
  Engine* engine = node()->engine();
  if (!v || !engine || dragging_) return;
  const Input& input = engine->Module<Input>();
  if (input.wheel() == 0 || !ScreenRectOf(*v).Contains(input.wheelPosition())) return;
  // One notch away from the player gives -120: vertical content moves down by 120, showing what is
  // above, and horizontal content moves right by 120.
  const float step = -input.wheel() * kWheelStep;
  const int axis = vertical ? 1 : horizontal ? 0 : -1;
  Extent x;
  if (axis < 0 || !Measure(axis, x) || x.contentSize <= x.viewSize) return;
  MoveContent(axis == 1 ? Vec2{0, step} : Vec2{-step, 0});
  Clamp();
  velocity_ = {};
  previousMin_ = ContentMin();
}

void ScrollRect::OnLateFrame() {
  // Real time: a paused game still scrolls its menus.
  const float dt = node()->engine() ? node()->engine()->time().unscaledDeltaTime : 0;
  // Also keeps the division by dt below from meeting zero.
  if (dt <= 0 || !content) return;
  // Runs before the measurement, since it may move the content.
  FollowWheel();
  const Vec2 now = ContentMin();
  if (dragging_) {
    // The glide speed follows the finger, smoothed over about a tenth of a second.
    const Vec2 measured = (now - previousMin_) / dt;
    // A frame of 0.02 s gives 0.2, so a speed of 0 measured against 500 becomes 100. The cap keeps
    // frames longer than 0.1 s from overshooting the measured speed.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (measured - velocity_) * k;
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    MoveContent({horizontal ? velocity_.x * dt : 0, vertical ? velocity_.y * dt : 0});
    // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 falls to
    // about 367 after half a second and 135 after one.
    const float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // The decay alone would approach zero without reaching it, so slow remainders are cut off.
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    Clamp();
    previousMin_ = ContentMin();
    return;
  } else {
    velocity_ = {};
  }
  previousMin_ = now;  // nothing moved the content since it was measured
}

}  // namespace lip
