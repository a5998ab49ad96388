/*
 * Turns the sampled mouse state into press, drag and release calls on the node whose collider is
 * under the pointer. A press picks the node and remembers it; drags and the release then go to
 * that node wherever the pointer is, until the button is up.
 */
#include "platform/physics/collider_events.h"

#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

void Send(Node* node, void (ColliderPointerHandler::*event)()) {
  if (!node || !node->alive() || !node->activeInHierarchy()) return;
  // A handler may add or destroy components (or the node); take the list first.
  std::vector<Handle<Component>> targets;
  for (const auto& c : node->components())
    if (c->alive() && dynamic_cast<ColliderPointerHandler*>(c.get())) targets.emplace_back(c.get());
  for (const auto& t : targets) {
    // Checked again before each call, since the handler before may have switched the node off.
    if (!node->alive() || !node->activeInHierarchy()) return;
    if (auto* h = dynamic_cast<ColliderPointerHandler*>(t.get())) (h->*event)();
  }
}

}  // namespace

ColliderEvents::ColliderEvents(Engine& engine) : engine_(engine) {
  // The input it reads; sampling steps first in the input phase whatever the order of making.
  engine.Module<Input>();
}

Node* ColliderEvents::NodeUnderPointer() const {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec2 mouse = engine_.Module<Input>().mousePosition();
  Collider2D* c = Physics2D::OverlapPoint(cam->ScreenToWorldPoint({mouse.x, mouse.y, 0}).xy());
  return c ? c->node() : nullptr;
}

void ColliderEvents::Step(FramePhase phase) {
  if (phase != FramePhase::kInput) return;
  Input& in = engine_.Module<Input>();
  if (in.mouseDown()) {
    Node* n = NodeUnderPointer();
    pressed_ = n;
    // Kept apart from pressed_, whose handle can go empty during the hold; the release must still
    // end it.
    holding_ = n != nullptr;
    Send(n, &ColliderPointerHandler::OnMouseDown);
  } else if (!in.mouseHeld()) {
    if (!holding_) return;
    holding_ = false;
    Node* n = pressed_.get();
    pressed_.reset();
    if (!n) return;
    // Tested before OnMouseUp, so that what the handler moves cannot change the answer.
    bool over = NodeUnderPointer() == n;
    Send(n, &ColliderPointerHandler::OnMouseUp);
    if (over) Send(n, &ColliderPointerHandler::OnMouseUpAsButton);
  } else if (holding_) {
    Send(pressed_.get(), &ColliderPointerHandler::OnMouseDrag);
  }
}

}  // namespace lip
