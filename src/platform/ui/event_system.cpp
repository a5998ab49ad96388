#include "platform/ui/event_system.h"

#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"

namespace lip {

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.Module<Input>()) {}

void EventSystem::OnSceneUnload() {
  // The press is dropped silently: no pointer up or end of drag is sent into the scene being
  // unloaded.
  press_ = {};
  selected_ = nullptr;
  orderValid_ = false;
}

void EventSystem::Refresh() {
  if (orderValid_ && orderFrame_ == engine_.time().frameCount) return;
  order_.Build(engine_);
  orderValid_ = true;
  orderFrame_ = engine_.time().frameCount;
}

void EventSystem::Step(FramePhase phase) {
  if (phase == FramePhase::kAfterFrame) {
    // What the walk saw may be freed with this frame's destroys.
    orderValid_ = false;
    return;
  }
  if (phase != FramePhase::kInput) return;
  const std::vector<Touch>& touches = input_.touches();
  const Touch* t = touches.empty() ? nullptr : &touches[0];
  if (!t) {
    // The touch vanished without an Ended phase. A canceled release still sends the up and the end
    // of drag, so handlers are not left pressed, but no click.
    if (press_.active) Up(press_.lastPosition, true);
    return;
  }
  if (t->phase == TouchPhase::Began) {
    if (press_.active) Up(press_.lastPosition, true);
    Down(t->fingerId, t->position);
    return;
  }
  if (!press_.active) return;
  // Another finger has become the first touch. It does not inherit the press, and starts its own
  // only with a Began phase.
  if (t->fingerId != press_.fingerId) {
    Up(press_.lastPosition, true);
    return;
  }
  // Moving first delivers the last stretch of a drag and brings lastPosition up to date, so the
  // release that follows carries a zero delta.
  Move(t->position);
  if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
    Up(t->position, t->phase == TouchPhase::Canceled);
}

void EventSystem::Raycast(Vec2 p, std::vector<Node*>* all, Node** top) {
  Refresh();
  const auto& entries = order_.entries();
  const auto& order = order_.order();
  for (size_t k = order.size(); k-- > 0;) {
    const DrawEntry& e = entries[order[k]];
    if (!e.image || !e.blocksRaycasts) continue;
    // Handles first: the walk may be older than a handler that destroyed things this frame.
    auto* img = static_cast<Image*>(e.renderer);
    if (!e.ref || !img->live() || !img->raycastTarget) continue;
    if (e.clip >= 0 && !order_.clipRect(e.clip).Contains(p)) continue;
    Vec2 corners[4];
    DrawOrder::ScreenCorners(e, img->pressableRect(), corners);
    if (!QuadContains(corners, p)) continue;
    if (top) {
      *top = img->node();
      return;
    }
    all->push_back(img->node());
  }
}

Node* EventSystem::RaycastTop(Vec2 screen) {
  Node* top = nullptr;
  Raycast(screen, nullptr, &top);
  return top;
}

std::vector<Node*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Node*> all;
  Raycast(screen, &all, nullptr);
  return all;
}

bool EventSystem::IsPointerOverUI() { return RaycastTop(input_.mousePosition()) != nullptr; }

Node* EventSystem::HandlerNode(Node* from, uint32_t kind) {
  for (Node* n = from; n; n = n->parent())
    for (const auto& c : n->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->live() && (h->handledPointerEvents() & kind))
        return n;
  return nullptr;
}

void EventSystem::Send(Node* target, uint32_t kind, const PointerEventData& data) {
  if (!target) return;
  // Handlers may add or destroy components; call over a list taken first, by handle.
  std::vector<Handle<Component>> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get());
        h && c->live() && (h->handledPointerEvents() & kind))
      handlers.emplace_back(c.get());
  for (const Handle<Component>& ref : handlers) {
    Component* c = ref.get();
    // Checked again because an earlier handler in this loop may have destroyed or deactivated this
    // one.
    if (!c || !c->live()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (kind) {
      case kPointerDown: h->OnPointerDown(data); break;
      case kPointerUp: h->OnPointerUp(data); break;
      case kPointerClick: h->OnPointerClick(data); break;
      case kBeginDrag: h->OnBeginDrag(data); break;
      case kDrag: h->OnDrag(data); break;
      case kEndDrag: h->OnEndDrag(data); break;
      default: break;
    }
  }
}

void EventSystem::Down(int fingerId, Vec2 p) {
  Node* hit = RaycastTop(p);

  Button* button = nullptr;
  // Stops at the nearest live button even if it cannot be pressed; the selection is then cleared,
  // not passed to a button further up.
  for (Node* n = hit; n && !button; n = n->parent())
    if (Button* b = n->GetComponent<Button>(); b && b->live()) button = b;
  selected_ = button && button->IsInteractable() ? button->node() : nullptr;

  press_ = {};
  press_.active = true;
  press_.fingerId = fingerId;
  press_.pressPosition = press_.lastPosition = p;
  press_.eligibleForClick = true;
  // A press on empty space stays active without targets, so its moves and release are still
  // followed.
  if (!hit) return;
  press_.clickTarget = HandlerNode(hit, kPointerClick);
  Node* down = HandlerNode(hit, kPointerDown);
  // When no node takes the down, the click target stands in as the pressed node. It is sent no
  // down, but does get the up if it handles that.
  press_.pressTarget = down ? down : press_.clickTarget.get();
  press_.dragTarget = HandlerNode(hit, kDrag | kBeginDrag);
  // Sent last, when press_ is complete, so a handler that calls pressedNode or CancelClick acts on
  // this press.
  if (down) Send(down, kPointerDown, {p, {}, p});
}

void EventSystem::Move(Vec2 p) {
  const PointerEventData data{p, p - press_.lastPosition, press_.pressPosition};
  Node* drag = press_.dragTarget.get();
  if (!press_.dragging && drag) {
    const Vec2 d = p - press_.pressPosition;
    // Squared lengths avoid a root: a move of (6, 8) gives 100, which just reaches the threshold
    // of 10.
    if (d.x * d.x + d.y * d.y >= kDragThreshold * kDragThreshold) {
      press_.dragging = true;
      Send(drag, kBeginDrag, data);
      // When the same node takes both, the press stays and a click may still follow the drag.
      // Otherwise the target is cleared after its up, so that Up does not send a second one.
      if (press_.pressTarget.get() != drag) {
        Send(press_.pressTarget.get(), kPointerUp, data);
        press_.pressTarget = nullptr;
        press_.eligibleForClick = false;
      }
    }
  }
  // The handle is read again because the begin-drag handler may have destroyed the node. The frame
  // that starts a drag sends both events, with the same delta.
  if (press_.dragging && (data.delta.x != 0 || data.delta.y != 0)) Send(press_.dragTarget.get(), kDrag, data);
  press_.lastPosition = p;
}

void EventSystem::Up(Vec2 p, bool canceled) {
  // The press is copied and cleared before anything is sent, so handlers see no press in progress,
  // and calling CancelClick from the pointer-up handler comes too late to stop this click.
  const Press press = press_;
  press_ = {};
  const PointerEventData data{p, p - press.lastPosition, press.pressPosition};
  Send(press.pressTarget.get(), kPointerUp, data);
  if (!canceled && press.eligibleForClick && press.clickTarget) {
    // Cast afresh after the up was sent, so the click depends on what is under the pointer now.
    Node* hit = RaycastTop(p);
    Node* click = hit ? HandlerNode(hit, kPointerClick) : nullptr;
    if (click && click == press.clickTarget.get()) Send(click, kPointerClick, data);
  }
  // Sent for canceled releases as well, so each drag begun here is closed while its target exists.
  if (press.dragging) Send(press.dragTarget.get(), kEndDrag, data);
}

}  // namespace lip
