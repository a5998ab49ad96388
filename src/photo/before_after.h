// Before and after on the photo frame: a tap on the frame's button lays the bare face (the card's
// own picture, without what was painted) beside the finished look, both a little smaller, with a
// caption under each; another tap, or any button that closes or shares the frame, puts the look
// back as it was, so the shared picture is always the finished card alone.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class BeforeAfter : public Component {
 public:
  // The finished card's nodes, moved and shrunk together about the first one's place: the card
  // with the face, the lips' holder, the card laid over the lips.
  std::vector<Handle<Node>> after;
  Handle<Node> before;    // the bare card: shows the first node's picture while comparing
  Handle<Node> captions;  // "Before" and "After", shown while comparing
  float scale = 0.58f;    // of each card beside the other
  float apart = 162;      // from the frame's centre to each card's centre

  static void Describe(TypeBuilder<BeforeAfter>& t);

  bool comparing() const { return comparing_; }
  void Toggle();
  void Back();

 protected:
  void OnDeactivate() override { Back(); }

 private:
  struct Place {
    Handle<Node> node;
    Vec3 position;
    Vec3 scale;
  };
  std::vector<Place> home_;
  bool comparing_ = false;
};

}  // namespace lip
