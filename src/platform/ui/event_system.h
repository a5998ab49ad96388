// Pointer events of the interface, dispatched each frame right after Input has sampled the
// touches. The pointer is the first touch.
//
// - The element under the pointer is the topmost image taking touches (raycastTarget, and no
//   canvas group above that blocks them) in drawing order whose on-screen rectangle holds the
//   point (clipped by the scroll viewports above it).
// - Each event goes to the live handlers of the nearest node, from that element up, that takes
//   it. Down, then up on release; a click on release when the pointer is still over the element
//   whose click handler took the press; a drag begins once the pointer is 10 pixels away from
//   the press, then drags while it moves and an end of drag on release. A drag taken by another
//   node than the press (a scroll view behind a button) lifts the press: no click follows.
// - Pointer down on a live, pressable button selects it; pointer down anywhere else clears the
//   selection; the selection stays after the click (operations shared by several buttons read it).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_order.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class Input;

class EventSystem : public EngineModule {
 public:
  static constexpr float kDragThreshold = 10;  // screen pixels

  explicit EventSystem(Engine& engine);
  ModuleSlot slot() const override { return ModuleSlot::kInterfaceEvents; }
  void Step(FramePhase phase) override;
  void OnSceneUnload() override;

  Node* currentSelected() const { return selected_.get(); }
  void SetSelected(Node* node) { selected_ = node; }
  // Whether the pointer (the mouse position, which follows the first touch) is over an element
  // that takes touches.
  bool IsPointerOverUI();
  // The topmost element that takes touches at a screen point, or nullptr; and all of them, topmost first.
  Node* RaycastTop(Vec2 screen);
  std::vector<Node*> RaycastAll(Vec2 screen);
  // The node that took the current press, or nullptr.
  Node* pressedNode() const { return press_.pressTarget.get(); }
  bool dragging() const { return press_.dragging; }
  // The current press ends without a click (a long press that showed something has taken it).
  void CancelClick() { press_.eligibleForClick = false; }

  static EventSystem& Get() { return Engine::Current().Module<EventSystem>(); }

 private:
  struct Press {
    bool active = false;
    int fingerId = 0;
    Handle<Node> pressTarget, clickTarget, dragTarget;
    Vec2 pressPosition, lastPosition;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  void Refresh();
  void Down(int fingerId, Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p, bool canceled);
  void Raycast(Vec2 p, std::vector<Node*>* all, Node** top);
  static Node* HandlerNode(Node* from, uint32_t kind);
  static void Send(Node* target, uint32_t kind, const PointerEventData& data);

  Engine& engine_;
  Input& input_;
  DrawOrder order_;
  bool orderValid_ = false;
  uint64_t orderFrame_ = 0;
  Handle<Node> selected_;
  Press press_;
};

}  // namespace lip
