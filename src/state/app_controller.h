// The game state that outlives a scene while the process runs: the choices one scene hands to
// the next (level folder and number, face, dialog and sound flags, ...), and the small helpers
// every part shares. Nothing here is stored; stored values are preference keys (pref_keys.h).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/device/pref_store.h"
#include "state/game_state.h"

namespace lip {

class Node;

class AppController : public Component {
 public:
  // Class-wide state, in the order the game reads it.
  // resource folder of the palette item whose unlock video runs
  static inline std::string& myPath = g_gameState.appController.myPath;
  // node name of that item; myPath + myName is its unlock key
  static inline std::string& myName = g_gameState.appController.myName;
  // "03 Level/" + the chosen level folder
  static inline std::string& levelName = g_gameState.appController.levelName;
  // the chosen level's category progress key, e.g. "sweet/sweet"
  static inline std::string& folderlevelName = g_gameState.appController.folderlevelName;
  // the chosen face, "1" for the first; empty until chosen
  static inline std::string& faceSelected = g_gameState.appController.faceSelected;
  // 1-based design number inside its folder
  static inline int& currentLevelSelected = g_gameState.appController.currentLevelSelected;
  // true at every start; never stored
  static inline bool& isSound = g_gameState.appController.isSound;
  // a modal dialog is open: painting and most buttons ignore input
  static inline bool& IsDialog = g_gameState.appController.IsDialog;
  // Modal panels may stack (a sale over a video dialog, the rate-us panel under the loading cover):
  // closing one keeps the flag up while another is still open.
  static void DialogOpened();
  static constexpr float kMusicUnderDialog = 0.4f;  // the music's level while a dialog is up
  static void DialogClosed();
  static bool AnyDialogOpen() { return openDialogs_ > 0; }
  static inline bool& CoinGiveOrNot = g_gameState.appController.CoinGiveOrNot;
  // ask the next scene start to keep its loading overlay up
  static inline bool& VideoAdCall = g_gameState.appController.VideoAdCall;
  // the same request, from the doubled coin reward
  static inline bool& cpAllowFalse = g_gameState.appController.cpAllowFalse;
  // a dragStrat drag is in progress
  static inline bool& detaced = g_gameState.appController.detaced;
  static inline std::string& myDragerName = g_gameState.appController.myDragerName;
  static inline Vec2& offset = g_gameState.appController.offset;

  // What finishing the chosen level stores: its category's progress key one higher, and for a
  // special level also that level's done mark. Empty when no level is chosen.
  static std::vector<PrefEntry> LevelDoneValues();
  // Stores them.
  static void CountLevelDone();

  // Back to the values of a fresh process (tests).
  static void ResetForTests();

  // Plays the node's sound if sound is on, it has a sound source and that source is not playing.
  static void soundCheck(Node* node);
  // One frame of dragging the node with one finger.
  static void dragStrat(Node* node);

  // Reference screen (720 x 1280) to device pixels and back.
  static float getMWidth(float width);
  static float getMHeight(float height);
  static float getRWidth(float width);
  static float getRHeight(float height);

 private:
  // dialogs up now, through DialogOpened and DialogClosed
  static inline int& openDialogs_ = g_gameState.appController.openDialogs_;
};

// Holds the sticker rotation's drag variant for the whole process (the last one created wins).
class AB_Test : public Component {
 public:
  bool NewDragTest = false;
  static inline Handle<AB_Test>& instance = g_gameState.abTest.instance;
  static void Describe(TypeBuilder<AB_Test>& t);

 protected:
  void OnCreate() override;
};

}  // namespace lip
