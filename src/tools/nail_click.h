// The design slots of the matching mode. Only the class-wide choice lives here so far: the hand
// hint's end event moves the hint's finger to the slot chosen last.
#pragma once

#include "platform/component.h"

namespace lip {

class NailClick : public Component {
 public:
  static int fingerNumber;  // sibling index of the design slot chosen last
};

}  // namespace lip
