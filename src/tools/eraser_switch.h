// Free style's eraser on the tool bar: while it is on, the lips', blush's and eye shadow's brushes
// take paint off where they go instead of laying it (a pattern's too). Its button switches it on
// and off and shows a ring while it is on; choosing a colour, a glitter or a pattern turns it off,
// since the player means to paint with it.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace lip {

class ColorAppear;

class EraserSwitch : public Component {
 public:
  std::vector<Handle<ColorAppear>> painters;
  Handle<Node> onMark;  // shown while the eraser is on

  static void Describe(TypeBuilder<EraserSwitch>& t);

  void Toggle();
  void Off();
  bool on() const { return on_; }

 protected:
  void OnFirstRun() override { Set(false); }

 private:
  void Set(bool on);
  bool on_ = false;
};

}  // namespace lip
