// The small drag and tilt helpers of the play scenes: an interface item dragged that springs back
// (UiObjectDrag), a world object following the first touch that springs back (DragObject), a world
// object dragged by its own collider and enlarged while held (DragAnim), a tool that tilts with the
// finger and swings back to rest (Rotate), and a child that always stays upright (RotationLock).
#pragma once

#include "platform/anim/tween.h"
#include "platform/core/component.h"
#include "platform/physics/collider_events.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class UiObjectDrag : public Component, public PointerHandler {
 public:
  Vec2 iniPos;
  bool Collected = true;
  Handle<Node> CircleAnimate;  // not used

  static void Describe(TypeBuilder<UiObjectDrag>& t);

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnBeginDrag(const PointerEventData&) override { Collected = true; }
  void OnDrag(const PointerEventData&) override { FollowPointer(); }
  void OnEndDrag(const PointerEventData&) override { BackToStart(); }

 protected:
  void OnDeactivate() override { BackToStart(); }

 private:
  void FollowPointer();
  void BackToStart();
};

class DragObject : public Component, public ColliderPointerHandler {
 public:
  Vec3 iniPos;

  static void Describe(TypeBuilder<DragObject>& t);
  void OnMouseDrag() override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

class DragAnim : public Component {
 public:
  float x = 1, y = 1;  // the local scale while held
  Vec2 offset;
  Vec3 initialScale;
  bool detected = false;

  static void Describe(TypeBuilder<DragAnim>& t);

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

class Rotate : public Component, public ColliderPointerHandler {
 public:
  Vec3 _rotation;
  Vec3 _mouseOffset;
  bool _isRotating = false;
  Vec2 screenOrigin;
  bool dragNewTest = false;
  Tween rotateBackTween;
  float _sensitivity = 0;

  static constexpr float kRestAngle = -21.473f;

  static void Describe(TypeBuilder<Rotate>& t);

  // The target angle (degrees) for a pointer: with the smooth rule twice the pointer's world x
  // (times ten) plus a swing of 100 whose sign says which quarter around the origin the pointer
  // is in; without it the pointer's world x times ten.
  static float TargetAngle(bool smooth, Vec3 mouseOffset, Vec2 pointer, Vec2 origin);

  void OnMouseDown() override;
  void OnMouseUp() override;

 protected:
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDeactivate() override { _isRotating = false; }
};

class RotationLock : public Component {
 public:
  static void Describe(TypeBuilder<RotationLock>&) {}

 protected:
  void OnLateFrame() override;
};

}  // namespace lip
