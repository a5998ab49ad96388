#include "tools/target_pulse.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lip {

void TargetPulse::Describe(TypeBuilder<TargetPulse>& t) {
  t.Field("seconds", &TargetPulse::seconds).Field("grow", &TargetPulse::grow);
  t.Op("Pulse", &TargetPulse::Pulse);
}
LIP_COMPONENT(TargetPulse);

void TargetPulse::Pulse(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= node()->childCount()) {
    LogWarning("target \"{}\": no layer picture {} to pulse", node()->name(), slot);
    return;
  }
  Settle();  // a pulse still running ends where it rests before the next starts
  Node* picture = node()->child(static_cast<size_t>(slot));
  pulsed_ = picture;
  restScale_ = picture->localScale();
  slot_ = slot;
  left_ = seconds;
}

void TargetPulse::Settle() {
  if (Node* n = pulsed_.get()) n->SetLocalScale(restScale_);
  pulsed_ = {};
  left_ = 0;
}

void TargetPulse::OnFrame() {
  if (left_ <= 0) return;
  left_ -= Engine::Current().time().deltaTime;
  Node* n = pulsed_.get();
  if (!n || left_ <= 0) {
    Settle();
    return;
  }
  const float done = 1 - left_ / seconds;
  const float swell = grow * std::abs(std::sin(done * 3 * 3.14159265f));
  n->SetLocalScale(restScale_ * (1 + swell));
}

void TargetPulse::OnDeactivate() { Settle(); }

}  // namespace lip
