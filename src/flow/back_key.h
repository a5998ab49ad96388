// The phone's back key outside the main selection's own menu.
//
// BackKeyLoad: in scenes that have no menu of their own (the mini-games) it leads to a scene by
// build index, as the home button does.
//
// BackKeyButton: on a screen's Home or close button, or on a panel's close button, the back key
// does what a finger on that button would do. Only a button a finger could press now takes it: live,
// pressable and not covered by anything that takes touches (a panel, a dialog, the loading cover).
// So the topmost panel closes first, the screen's own button only acts once nothing covers it,
// and a dialog without such a button (the coin sale, the exit dialog) keeps the key to itself.
// Without a button on its node, the component closes its panel (the node's root), as a tap on the
// panel's backdrop does.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class BackKeyLoad : public Component {
 public:
  int buildIndex = 3;  // the main selection

  static void Describe(TypeBuilder<BackKeyLoad>& t);

 protected:
  void OnFrame() override;
};

class BackKeyButton : public Component {
 public:
  static void Describe(TypeBuilder<BackKeyButton>&) {}

  // The button (or panel) the back key of this frame goes to: of those a finger could press now,
  // the one shown last. None when no such button is up (or the key was not pressed).
  static BackKeyButton* Taker();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  bool Reachable() const;
  void Act();
  // live ones, in the order they came up
  static inline std::vector<Handle<BackKeyButton>>& shown_ = g_gameState.backKeyButton.shown_;
};

}  // namespace lip
