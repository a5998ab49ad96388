// Pointer events on 2D colliders: the mouse (which follows the first touch) pressed on a
// collider, dragged while held, and released. Components that want them implement
// ColliderPointerHandler besides Component:
//
//   class Tilt : public Component, public ColliderPointerHandler {
//     void OnMouseDown() override { ... }
//   };
//
// The collider under the pointer is the one a point query returns (the newest live collider
// there). Like named messages, events reach every handler on the node, enabled or not, and
// nothing reaches a node that is not active.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace lip {

class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  // The pointer went down over the node's collider.
  virtual void OnMouseDown() {}
  // Each later frame while the pointer is held after a press on the node, wherever it is.
  virtual void OnMouseDrag() {}
  // The pointer was released after a press on the node, wherever it is.
  virtual void OnMouseUp() {}
  // Right after OnMouseUp, when the release is over the same node.
  virtual void OnMouseUpAsButton() {}
};

// Runs in the input phase, after the touches are sampled. Made by the first live 2D collider.
class ColliderEvents : public EngineModule {
 public:
  explicit ColliderEvents(Engine& engine);
  ModuleSlot slot() const override { return ModuleSlot::kColliderEvents; }
  void Step(FramePhase phase) override;
  void OnSceneUnload() override { pressed_.reset(); }
  // The node pressed and still held, or nullptr.
  Node* pressedNode() const { return pressed_.get(); }

 private:
  Node* NodeUnderPointer() const;
  Engine& engine_;
  Handle<Node> pressed_;
  bool holding_ = false;
};

}  // namespace lip
