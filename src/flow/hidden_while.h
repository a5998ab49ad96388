// A world picture that has no place on a card over the board (the chosen colour's swatch beside
// the face, under the photo frame's shade): its sprite renderers and its children's stay off while
// the `cover` node shows, and come back with the board.
#pragma once

#include "platform/core/component.h"

namespace lip {

class HiddenWhile : public Component {
 public:
  Handle<Node> cover;

  static void Describe(TypeBuilder<HiddenWhile>& t);

 protected:
  void OnLateFrame() override;

 private:
  bool hidden_ = false;
};

}  // namespace lip
