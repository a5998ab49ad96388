// Stickers and diamonds on the face. A sticker is a copy of a template that the palette puts in the
// sticker container; the player presses and drags it inside a fixed rectangle of the face, turns it
// with the edit handle of its frame, confirms or deletes it. At most one sticker is selected (it
// shows its edit frame, child 0). Stickers are not recorded: there is no undo for them.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"
#include "state/game_state.h"

namespace lip {

class Deco : public Component {
 public:
  Handle<Node> CommonSound;  // the shared sound node the sticker plays its own clips on
  float distance = 0, ratio = 0, clamped = 0;
  bool hasMoved = false;

  // The selected sticker, or none.
  static inline Handle<Deco>& currentDeco = g_gameState.deco.currentDeco;

  static void Describe(TypeBuilder<Deco>& t);

  void InitializeDeco();
  void SelectDeco();
  void DeselectDeco();
  void StartEditing();
  void Edit();
  void OkSound();
  void DelelteDeco();
  void AddDeleteStep() {}
  void Reposition() {}

  // The edit handle's rule: the angle (degrees, counterclockwise) that points the sticker's
  // lower right corner at a pointer (dx, dy) away from it.
  static float EditAngle(Vec2 pointerFromSticker);

  // The edit frame with its handles (child 0), or nullptr.
  Node* frame() const;

 protected:
  void OnFirstRun() override;

 private:
  // Puts the clip of the sound on edit-frame child `index` on CommonSound and plays it; false
  // when the sticker lacks what that takes.
  bool PlayFrameSound(size_t index);
};

// Pointer events on a sticker: a press shows its frame and lifts it, a drag moves it inside the
// face's rectangle, a release lets its sprite alone show it.
class DiamondStickerDrag : public Component, public PointerHandler {
 public:
  static void Describe(TypeBuilder<DiamondStickerDrag>&) {}

  // The rectangles a press and a drag keep the sticker in (world units).
  static constexpr float kMaxX = 2.26f;
  static constexpr float kPressMinY = -2.5f, kPressMaxY = 0.2f;
  static constexpr float kDragMinY = -1.5f, kDragMaxY = 1.2f;
  static constexpr float kLift = 0.3f;

  uint32_t handledPointerEvents() const override { return kPointerDown | kPointerUp | kDrag | kEndDrag; }
  void OnPointerDown(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnEndDrag(const PointerEventData&) override {}

 private:
  void MoveToPointer(float minY, float maxY);
};

// The pointer in the world (the main camera's view), from the platform's pointer position.
Vec3 PointerInWorld();

}  // namespace lip
