#include "tools/drag.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/screen.h"
#include "state/app_controller.h"
#include "state/touch.h"
#include "tools/stickers.h"

namespace lip {

namespace {

void StopSound(Node* n) {
  if (SoundSource* s = n->GetComponent<SoundSource>()) s->Stop();
}

}  // namespace

// UiObjectDrag -------------------------------------------------------------------------------------

void UiObjectDrag::Describe(TypeBuilder<UiObjectDrag>& t) {
  t.Field("iniPos", &UiObjectDrag::iniPos)
      .Field("Collected", &UiObjectDrag::Collected)
      .Field("CircleAnimate", &UiObjectDrag::CircleAnimate);
}
LIP_COMPONENT(UiObjectDrag);

void UiObjectDrag::OnPointerDown(const PointerEventData&) {
  if (node()->childCount() > 0) node()->child(0)->SetActive(false);
  AppController::soundCheck(node());
  node()->SetLocalEulerAngles({0, 0, 30});
  // Saved before FollowPointer moves the node; saved later, BackToStart would return the item to
  // the finger instead.
  iniPos = node()->position().xy();
  AppController::soundCheck(node());
  FollowPointer();
}

// The end of a drag and deactivation call BackToStart too; a repeat just writes the same iniPos
// again.
void UiObjectDrag::OnPointerUp(const PointerEventData&) {
  node()->SetLocalEulerAngles({0, 0, 0});
  StopSound(node());
  BackToStart();
}

// The item hangs below and left of the finger, so the finger does not hide it.
void UiObjectDrag::FollowPointer() {
  const Vec3 p = PointerInWorld();
  node()->SetPosition({p.x - 0.5f, p.y - 0.5f, node()->position().z});
}

// iniPos holds only x and y, so the node keeps its current depth.
void UiObjectDrag::BackToStart() { node()->SetPosition({iniPos.x, iniPos.y, node()->position().z}); }

// DragObject ---------------------------------------------------------------------------------------

void DragObject::Describe(TypeBuilder<DragObject>& t) { t.Field("iniPos", &DragObject::iniPos); }
LIP_COMPONENT(DragObject);

void DragObject::OnCreate() { iniPos = node()->position(); }

// It follows the first touch wherever it is on the screen, and returns when the touch ends.
void DragObject::OnFrame() {
  if (!Utility::isTouched()) return;
  const std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  if (!phase) return;
  if (*phase == TouchPhase::Began || *phase == TouchPhase::Moved) {
    const Vec2 p = Utility::getPositionVector2();
    node()->SetPosition({p.x, p.y, 0});
  } else if (*phase == TouchPhase::Ended) {
    // Following sets z to 0, while iniPos is a full Vec3, so the return restores the original
    // depth as well.
    node()->SetPosition(iniPos);
  }
}

void DragObject::OnMouseDrag() {
  const Vec3 p = PointerInWorld();
  node()->SetPosition({p.x, p.y, 0});
}

// DragAnim -----------------------------------------------------------------------------------------

void DragAnim::Describe(TypeBuilder<DragAnim>& t) {
  t.Field("x", &DragAnim::x)
      .Field("y", &DragAnim::y)
      .Field("offset", &DragAnim::offset)
      .Field("initialScale", &DragAnim::initialScale)
      .Field("detected", &DragAnim::detected);
}
LIP_COMPONENT(DragAnim);

void DragAnim::OnCreate() { initialScale = node()->localScale(); }

void DragAnim::OnFrame() {
  if (Utility::isClicked_2D(node())) {
    node()->SetLocalScale({x, y, 1});
    // The offset keeps the node from jumping to the finger: a node at (3, 2) pressed at (2.5, 2)
    // stores (0.5, 0), and a pointer at (4, 2) then puts it at (4.5, 2).
    offset = node()->position().xy() - Utility::getPositionVector2();
    detected = true;
  }
  // Once held, the node follows even when the pointer outruns it, because the hit test only starts
  // a hold.
  if (!detected) return;
  const Vec2 p = Utility::getPositionVector2() + offset;
  node()->SetPosition({p.x, p.y, node()->position().z});
  const std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  // Checked after the move, so the node stays at the last pointer position and only its scale goes
  // back.
  if (phase && (*phase == TouchPhase::Ended || *phase == TouchPhase::Canceled)) {
    detected = false;
    node()->SetLocalScale(initialScale);
  }
}

// Rotate -------------------------------------------------------------------------------------------

void Rotate::Describe(TypeBuilder<Rotate>& t) {
  t.Field("_rotation", &Rotate::_rotation)
      .Field("_mouseOffset", &Rotate::_mouseOffset)
      .Field("_isRotating", &Rotate::_isRotating)
      .Field("screenOrigin", &Rotate::screenOrigin)
      .Field("dragNewTest", &Rotate::dragNewTest)
      .Field("_sensitivity", &Rotate::_sensitivity);
}
// The class shares its name with the maths helper Rotate(Quat, Vec3): name the type explicitly.
[[maybe_unused]] static const bool lip_component_registered_Rotate =
    RegisterComponentType<class Rotate>("Rotate");

void Rotate::OnFirstRun() {
  _sensitivity = 0.4f;
  // Taken once, for comparison with the mouse position: a 1080 by 2300 screen gives (540, 1000).
  screenOrigin = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) / 2.3f};
  if (AB_Test* setting = AB_Test::instance.get()) dragNewTest = setting->NewDragTest;
}

float Rotate::TargetAngle(bool smooth, Vec3 mouseOffset, Vec2 pointer, Vec2 origin) {
  if (!smooth) return mouseOffset.x;
  const bool below = pointer.y < origin.y;
  const bool right = pointer.x > origin.x;
  // Below right and above left swing by -100, the other two quarters by +100. With mouseOffset.x
  // 20 and the pointer above right, the result is 2 * 20 + 100 = 140.
  const float swing = below == right ? -100.0f : 100.0f;
  return 2 * mouseOffset.x + swing;
}

void Rotate::OnMouseDown() {
  _isRotating = true;
  // A return swing still running would turn the node against OnFrame.
  rotateBackTween.Pause();
}

void Rotate::OnFrame() {
  if (!_isRotating) return;
  _mouseOffset = PointerInWorld() * 10.0f;
  const Vec2 pointer = Engine::Current().Module<Input>().mousePosition();
  _rotation.z = TargetAngle(dragNewTest, _mouseOffset, pointer, screenOrigin);
  // The cap stops a long frame from overshooting: 0.02 s gives a step of 0.2, while 0.2 s would
  // give 2 and is cut to 1, which lands on the target.
  const float t = std::min(10.0f * Engine::Current().time().deltaTime, 1.0f);
  node()->SetRotation(Nlerp(node()->rotation(), Quat::FromZ(_rotation.z), t));
}

void Rotate::OnMouseUp() {
  _isRotating = false;
  TweenOptions options;
  options.ease = Ease::OutElastic;
  // The handle is kept so that a press during the swing can pause it.
  rotateBackTween = Engine::Current().Module<Tweens>().Rotate(node(), Vec3{0, 0, kRestAngle}, 0.5f, options);
}

// RotationLock -------------------------------------------------------------------------------------

LIP_COMPONENT(RotationLock);

void RotationLock::OnLateFrame() { node()->SetRotation(Quat()); }

}  // namespace lip
