/*
 * Loads the operation lists bound to an element's pointer events and runs the matching list when
 * an event arrives. One template registers every list with its reader and its handle remapping.
 */
#include "platform/ui/event_trigger.h"

namespace lip {

namespace {

template <std::vector<ClickHandler> EventTrigger::*List>
void AddList(TypeBuilder<EventTrigger>& t, const char* name) {
  t.CustomField(
      name,
      [](EventTrigger& c, const nlohmann::json& j, FieldContext& ctx, std::string* e) {
        return ReadClickHandlers(j, ctx, c.*List, e);
      },
      [](EventTrigger& c, const HandleRemap& r) {
        for (ClickHandler& h : c.*List) RemapClickHandler(h, r);
      });
}

}  // namespace

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
  AddList<&EventTrigger::pointerDown>(t, "pointerDown");
  AddList<&EventTrigger::pointerUp>(t, "pointerUp");
  AddList<&EventTrigger::pointerClick>(t, "pointerClick");
  AddList<&EventTrigger::beginDrag>(t, "beginDrag");
  AddList<&EventTrigger::drag>(t, "drag");
  AddList<&EventTrigger::endDrag>(t, "endDrag");
}
LIP_COMPONENT(EventTrigger);

void EventTrigger::Run(const std::vector<ClickHandler>& list) {
  // Checked once, before the loop: if a handler deactivates or destroys the trigger, the remaining
  // handlers still run.
  if (!live()) return;
  const std::vector<ClickHandler> handlers = list;
  // Built up front, since name() must not be called once a handler has destroyed the trigger.
  const std::string owner = "event trigger " + name();
  for (const ClickHandler& h : handlers) RunClickHandler(h, owner);
}

}  // namespace lip
