// The game state that outlives a scene while the process runs: the choices one scene hands to
// the next (level folder and number, face, dialog and sound flags, ...), and the small helpers
// every part shares. Nothing here is stored; stored values are preference keys (pref_keys.h).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/device/pref_store.h"

namespace lip {

class Node;

class AppController : public Component {
 public:
  // Class-wide state, in the order the game reads it.
  static std::string myPath;           // resource folder of the palette item whose unlock video runs
  static std::string myName;           // node name of that item; myPath + myName is its unlock key
  static std::string levelName;        // "03 Level/" + the chosen level folder
  static std::string folderlevelName;  // the chosen level's category progress key, e.g. "sweet/sweet"
  static std::string faceSelected;     // the chosen face, "1" for the first; empty until chosen
  static int currentLevelSelected;     // 1-based design number inside its folder
  static bool isSound;                 // true at every start; never stored
  static bool IsDialog;                // a modal dialog is open: painting and most buttons ignore input
  // Modal panels may stack (a sale over a video dialog, the rate-us panel under the loading cover):
  // closing one keeps the flag up while another is still open.
  static void DialogOpened();
  static constexpr float kMusicUnderDialog = 0.4f;  // the music's level while a dialog is up
  static void DialogClosed();
  static bool AnyDialogOpen() { return openDialogs_ > 0; }
  static bool CoinGiveOrNot;
  static bool VideoAdCall;   // ask the next scene start to keep its loading overlay up
  static bool cpAllowFalse;  // the same request, from the doubled coin reward
  static bool detaced;       // a dragStrat drag is in progress
  static std::string myDragerName;
  static Vec2 offset;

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
  static int openDialogs_;  // dialogs up now, through DialogOpened and DialogClosed
};

// Holds the sticker rotation's drag variant for the whole process (the last one created wins).
class AB_Test : public Component {
 public:
  bool NewDragTest = false;
  static Handle<AB_Test> instance;
  static void Describe(TypeBuilder<AB_Test>& t);

 protected:
  void OnCreate() override;
};

}  // namespace lip
