// A design slot of the matching mode. With `Task` it is the target card that shows the finished
// look, one layer per child; without it a press chooses the slot and starts the hand animation
// that brings it into play.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class NailClick : public Component {
 public:
  bool Task = false;
  Handle<Node> hand;             // Task: the design (children 0-6, one sprite each); else the hand animation
  Handle<Node> circleItemAllow;  // Task: markers of layers 2-6 (its children 0-4)

  // The slot chosen last, for the hand animation's end event.
  static int fingerNumber;
  static Vec3 NailScale;
  static std::string AnimationName1;
  static void ResetForTests();

  static constexpr int kLayers = 7;

  static void Describe(TypeBuilder<NailClick>& t);
  void MatchingNail(Node* g);
  void ClickNail(std::string AnimationName);

 protected:
  void OnActivate() override;
};

}  // namespace lip
