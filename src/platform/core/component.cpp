/*
 * Carries a component's enabled switch to its lifecycle steps, and its timed work to the engine
 * that runs it. Switching acts at once only when the node is active in an engine. Scheduled calls
 * and routines look up the engine on every request, and without one they do nothing.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"

namespace lip {

// A copy keeps the values a scene set, not the lifecycle state of the original.
Component::Component(const Component& other) : Object(other), type_(other.type_), enabled_(other.enabled_) {}

Component::~Component() = default;

const std::string& Component::name() const {
  static const std::string none;
  return node_ ? node_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a component that is unattached or not active just records the
  // change.
  if (destroyed_ || !node_) return;
  Engine* e = node_->engine();
  if (!e || !node_->activeInHierarchy()) return;
  if (enabled)
    Lifecycle::Start(this, *e);
  else
    Lifecycle::Deactivate(this, *e);
}

static Engine* EngineOf(const Component& c) {
  Engine* e = c.node() ? c.node()->engine() : nullptr;
  // A component outside an engine's tree falls back to the current engine, so it can still
  // schedule.
  return e ? e : Engine::CurrentOrNull();
}

void Component::Invoke(std::string_view op, float delay) {
  if (Engine* e = EngineOf(*this)) e->ScheduleCall(this, op, delay, 0);
}

void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
  if (Engine* e = EngineOf(*this)) e->ScheduleCall(this, op, delay, rate);
}

void Component::CancelInvoke(std::string_view op) {
  if (op.empty()) return;
  if (Engine* e = EngineOf(*this)) e->CancelCalls(this, op);
}

void Component::CancelInvoke() {
  if (Engine* e = EngineOf(*this)) e->CancelCalls(this, "");
}

bool Component::IsInvoking(std::string_view op) const {
  Engine* e = EngineOf(*this);
  return e && e->HasCall(this, op);
}

RoutineId Component::StartRoutine(Routine routine) {
  Engine* e = EngineOf(*this);
  // With no engine the routine is dropped, and 0 stands for no routine.
  if (!e) return 0;
  return e->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (Engine* e = EngineOf(*this)) e->StopRoutine(id);
}

void Component::StopAllRoutines() {
  if (Engine* e = EngineOf(*this)) e->StopRoutines(this);
}

}  // namespace lip
