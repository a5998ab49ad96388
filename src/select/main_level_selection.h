// The arrows of the selection carousels. One class drives both kinds:
//   - three items with page dots (Right, Left): the items swap places, sizes and drawing order;
//     only the front one can be pressed and its dot is lit;
//   - four scrolling panels (GNPS_Right, GNPS_Left): only the front panel is visible, the others
//     wait at scale zero in their slots; each panel's parent shows its child 0 while in front.
// Both rotate without end. While a rotation runs both arrows are disabled.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_handler.h"
#include "state/game_state.h"

namespace lip {

class Button;

class MainLevelSelection : public Component {
 public:
  // Set in the scene, the same on both arrows of a carousel: the items in their starting slots.
  Handle<Node> free, match, special, common;  // slot 1 (front), 2, 3, 4 (four-panel carousel only)
  Handle<Node> dot1, dot2, dot3;              // the dots of the three items; child 0 is the mark

  // The item in each slot now, and the dot belonging to the first three; every arrow shares them.
  static inline Handle<Node>& g1 = g_gameState.mainLevelSelection.g1;
  static inline Handle<Node>& g2 = g_gameState.mainLevelSelection.g2;
  static inline Handle<Node>& g3 = g_gameState.mainLevelSelection.g3;
  static inline Handle<Node>& g4 = g_gameState.mainLevelSelection.g4;
  static inline Handle<Node>& dots1 = g_gameState.mainLevelSelection.dots1;
  static inline Handle<Node>& dots2 = g_gameState.mainLevelSelection.dots2;
  static inline Handle<Node>& dots3 = g_gameState.mainLevelSelection.dots3;

  static void Describe(TypeBuilder<MainLevelSelection>& t);
  static void ResetForTests();

  void Right(Node* b);
  void Left(Node* b);
  void GNPS_Right(Node* b);
  void GNPS_Left(Node* b);
  void Delay();

  // Brings `panel` to the front of the four-panel carousel at once, by the right arrow's own
  // rotation, so the arrows and markers go on from there. Nothing when it is not one of the panels.
  static void ShowInFront(Node* panel);

 protected:
  void OnActivate() override;
  // A level grid opens on the category the player chose in the main selection.
  void OnFirstRun() override;

 private:
  struct FourStep {
    int arriving;  // 1: g2 (to the right), 3: g4 (to the left)
    int leaveTo;   // slot g1 moves to
    float scaleTime;
    std::array<int, 2> parked;  // the panels scaled to zero at once
    std::array<int, 2> parkAt;  // and the slots they are put in at the end
    bool scrollToTop;
    std::array<int, 4> order;  // the new (g1, g2, g3, g4) as indices of the old ones
  };
  void SetArrows(Node* b, bool on);
  void StepThree(Node* b, const std::array<int, 3>& to, const std::array<int, 3>& moveOrder);
  void StepFour(Node* b, const FourStep& step);
};

// On the node that holds a carousel's cards: a sideways swipe over the cards turns the carousel
// as the arrow on that side does (the finger going left brings in the card from the right), and
// only while that arrow can be pressed. Any drag that starts on a card is the carousel's, so the
// card under the finger when it lifts does not open.
class CarouselSwipe : public Component, public PointerHandler {
 public:
  Handle<Node> left, right;  // the arrows
  // The shortest swipe that turns, as a share of the cards' width on the screen.
  static constexpr float kShortest = 0.08f;

  static void Describe(TypeBuilder<CarouselSwipe>& t);

  uint32_t handledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
  void OnEndDrag(const PointerEventData& e) override;
};

}  // namespace lip
