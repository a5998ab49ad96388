// The hand-over between the steps of a matching level: the finished step's painters go quiet,
// every fifth finished step offers the share panel, and the circle animation marks the step.
#pragma once

#include "platform/core/component.h"

namespace lip {

class NextDesignClick : public Component {
 public:
  Handle<Node> circleAnimate;  // children 0 and 1: the step's painter nodes
  Handle<Node> TopBar;
  Handle<Node> share;
  Handle<Node> Restart;
  bool isFree = false;

  // Finished steps since the share panel was last shown; counts across scenes.
  static int freeShare;
  static constexpr int kShareEvery = 5;
  static void ResetForTests() { freeShare = 0; }

  static void Describe(TypeBuilder<NextDesignClick>& t);
  void NextFingerFree();
  void ToolClick();
  void CircleAnimation(int t);
};

}  // namespace lip
