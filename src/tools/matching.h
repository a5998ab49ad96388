// The matching mode: the colour choices of a step, the hand-over to the next step, the result
// screen, and the cooldown of a button.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "state/game_state.h"

namespace lip {

// A design slot of the matching mode. With `Task` it is the target card that shows the finished
// look, one layer per child; without it a press chooses the slot and starts the hand animation
// that brings it into play.
class NailClick : public Component {
 public:
  bool Task = false;
  Handle<Node> hand;             // Task: the design (children 0-6, one sprite each); else the hand animation
  Handle<Node> circleItemAllow;  // Task: markers of layers 2-6 (its children 0-4)

  // The slot chosen last, for the hand animation's end event.
  static inline int& fingerNumber = g_gameState.nailClick.fingerNumber;
  static inline Vec3& NailScale = g_gameState.nailClick.NailScale;
  static inline std::string& AnimationName1 = g_gameState.nailClick.AnimationName1;
  static void ResetForTests();

  static constexpr int kLayers = 7;

  static void Describe(TypeBuilder<NailClick>& t);
  void MatchingNail(Node* g);
  void ClickNail(std::string AnimationName);

 protected:
  void OnActivate() override;
};

// The hand-over between the steps of a matching level: the finished step's painters go quiet,
// every fifth finished step offers the share panel, and the circle animation marks the step.
class NextDesignClick : public Component {
 public:
  Handle<Node> circleAnimate;  // children 0 and 1: the step's painter nodes
  Handle<Node> TopBar;
  Handle<Node> share;
  Handle<Node> Restart;
  bool isFree = false;

  // Finished steps since the share panel was last shown; counts across scenes.
  static inline int& freeShare = g_gameState.nextDesignClick.freeShare;
  static constexpr int kShareEvery = 5;
  static void ResetForTests() { g_gameState.nextDesignClick = {}; }

  static void Describe(TypeBuilder<NextDesignClick>& t);
  void NextFingerFree();
  void ToolClick();
  void CircleAnimation(int t);
};

// The result screen of a matching level, started by the last painter's "MatchingComplete".
class MatchComplete : public Component {
 public:
  std::vector<Handle<Node>> active;    // shown, each with its sound
  std::vector<Handle<Node>> deaAtive;  // hidden
  Handle<Node> hand;

  static void Describe(TypeBuilder<MatchComplete>& t);
  void MatchingComplete();
};

// A draining fill image (a countdown ring): empties in `waitTime` seconds while `coolingDown`.
class Image;

class Cooldown : public Component {
 public:
  Handle<Image> cooldown;
  bool coolingDown = false;
  float waitTime = 30;

  static void Describe(TypeBuilder<Cooldown>& t);

 protected:
  void OnFrame() override;
};

}  // namespace lip
