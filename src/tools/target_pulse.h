// The level's target card answers a pick that is not the step's colour: the card's picture of that
// step's layer pulses (grows and settles three times), so the player sees which colour to look
// for, and nothing else changes (the pick stands, as it always has).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class TargetPulse : public Component {
 public:
  float seconds = 0.9f;  // three pulses
  float grow = 0.22f;    // at the top of a pulse, the picture is this much larger

  static void Describe(TypeBuilder<TargetPulse>& t);

  // Pulses the card's child `slot` (the picture of layer `slot`); a pick during a pulse starts it anew.
  void Pulse(int slot);
  bool pulsing() const { return left_ > 0; }
  int slot() const { return slot_; }

 protected:
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void Settle();
  Handle<Node> pulsed_;
  Vec3 restScale_{1, 1, 1};
  float left_ = 0;
  int slot_ = -1;
};

}  // namespace lip
