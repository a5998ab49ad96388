// How a play of a level ends. A level ends once, by whichever of its endings comes first: the photo
// frame's no-thanks or share, the coin dialog's collect or its video for more coins, or the
// skip-level video. The others do nothing after that, so a level never counts twice or pays twice.
//
// The level counts as done (its category's progress one higher, and a special level's done mark) as
// soon as its last step is done, before the photo: a player who closes the game at the photo frame
// keeps it. The endings then count it only when that has not happened (an ending reached another
// way); the stored keys keep their meaning, one more open level per finished play.
//
// A play is one load of the play scene: its state starts afresh with every scene load.
#pragma once

#include <string_view>
#include <vector>

#include "platform/device/pref_store.h"

namespace lip {

class LevelEnd {
 public:
  // The level counts now (stored at once), unless this play has counted it already: when its last
  // step is done, and by an ending reached without that.
  static void Count();
  // The first ending of this play gets true, with a log line naming it; every later one false.
  static bool Claim(std::string_view ending);
  // An ending has been claimed in this play.
  static bool Ended();
  // What counting the level stores, the first time it is asked in this play (the caller stores
  // it, alone or with a reward); empty every later time.
  static std::vector<PrefEntry> TakeCount();
  // The level's progress value before this play counted it (the value now while it has not).
  static int ProgressBefore();

  static void ResetForTests();

 private:
  // Starts a fresh play when the scene has been loaded anew since the state was last touched.
  static void Follow();
};

}  // namespace lip
