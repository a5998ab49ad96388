// A cue that a list goes on below what its scroll view shows (the daily calendar's last days): the
// node's child 0 shows while the content reaches below the view, and goes once the player has
// scrolled to its end.
#pragma once

#include "platform/core/component.h"

namespace lip {

class ScrollRect;

class ScrollCue : public Component {
 public:
  Handle<ScrollRect> scroll;

  static void Describe(TypeBuilder<ScrollCue>& t);

  // More of the content lies below the view.
  bool moreBelow() const;

 protected:
  void OnLateFrame() override;
};

}  // namespace lip
