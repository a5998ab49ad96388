// Binds an interface element's pointer events to operations by name, as a button binds its click:
// each event has its own handler list in the scene file.
//
//   {"type": "EventTrigger",
//    "pointerDown": [{"target": "../..", "component": "Deco", "op": "StartEditing"}],
//    "drag": [{"target": "../..", "component": "Deco", "op": "Edit"}]}
//
// Lists: "pointerDown", "pointerUp", "pointerClick", "beginDrag", "drag", "endDrag". A trigger
// takes every pointer event, also those it has no handlers for: a handle on a draggable element
// (a sticker's delete button) must not let its press reach the element and move it away.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class EventTrigger : public Component, public PointerHandler {
 public:
  std::vector<ClickHandler> pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;

  static void Describe(TypeBuilder<EventTrigger>& t);

  void OnPointerDown(const PointerEventData&) override { Run(pointerDown); }
  void OnPointerUp(const PointerEventData&) override { Run(pointerUp); }
  void OnPointerClick(const PointerEventData&) override { Run(pointerClick); }
  void OnBeginDrag(const PointerEventData&) override { Run(beginDrag); }
  void OnDrag(const PointerEventData&) override { Run(drag); }
  void OnEndDrag(const PointerEventData&) override { Run(endDrag); }

 private:
  // Runs over a copy: a handler may destroy this trigger's node.
  void Run(const std::vector<ClickHandler>& list);
};

}  // namespace lip
