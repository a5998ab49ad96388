// The pointer events of the interface. A component that wants them derives from PointerHandler
// as well as from Component; the event system sends each event to the live handlers of the
// nearest node, from the touched element up through its ancestors, that handles that event.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace lip {

enum PointerEventKind : uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kBeginDrag = 1u << 3,
  kDrag = 1u << 4,
  kEndDrag = 1u << 5,
  kAllPointerEvents = (1u << 6) - 1,
};

struct PointerEventData {
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 delta;          // since the last frame
  Vec2 pressPosition;  // where the pointer went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The events this handler takes; the others pass on to its ancestors (a button lets drags
  // through to the scroll view it sits in).
  virtual uint32_t handledPointerEvents() const { return kAllPointerEvents; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace lip
