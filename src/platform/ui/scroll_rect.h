// A scroll view: the content node moves inside the viewport (the scroll view's own node unless
// set) when the pointer drags, stays within its ends (clamped), and glides on a little after a
// quick release. Buttons in the content let drags through to it; a drag that starts on a button
// cancels that button's press, so scrolling a grid never clicks a level.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class ScrollRect : public Component, public PointerHandler {
 public:
  Handle<Node> content;
  Handle<Node> viewport;  // none: the scroll view's own node
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second

  static void Describe(TypeBuilder<ScrollRect>& t);

  // 0 = the content's bottom at the viewport's bottom, 1 = its top at the viewport's top. Setting
  // keeps within 0..1 and stops a glide; content no taller than the viewport does not move.
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
  // 0 = left end, 1 = right end.
  float horizontalNormalizedPosition() const { return Normalized(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
  // Glide speed in viewport units per second.
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  uint32_t handledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData&) override;

 protected:
  void OnLateFrame() override;
  void OnDeactivate() override;

 private:
  struct Extent {
    float contentMin, contentSize, viewMin, viewSize;
  };
  Node* view() const;
  bool Measure(int axis, Extent& out) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
  Vec2 ContentMin() const;
  void FollowWheel();
  static constexpr float kWheelStep = 120;  // viewport units per notch
  void MoveContent(Vec2 viewDelta);
  void Clamp();

  Vec2 velocity_;
  Vec2 previousMin_;
  bool dragging_ = false;
};

}  // namespace lip
