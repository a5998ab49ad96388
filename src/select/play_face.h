// The face choice operations of the navigation button `Play` (FaceSelect, FaceSelectInGamePlay,
// FaceButton, FaceSelectFreeScene), written over the fields they use so the selection screens,
// the play scene and free style share them. `self` is the node the Play sits on.
#pragma once

#include <string>

namespace lip {

class Node;

namespace play_face {

// A face button of a selection panel (the Play sits on the panel node): the pressed child names the
// face; the start button `st` becomes pressable and coloured.
void FaceSelect(Node* self, Node* st);
// A face button that sets the number directly: closes its panel.
void FaceSelectInGamePlay(Node* self, const std::string& st);
// The level's face button: opens the face panel `bg` and asks for a timed ad.
void FaceButton(Node* bg);
// Free style: the chosen face on the background picture `bg` and the face sprite `Privacy1`.
void FaceSelectFreeScene(Node* bg, Node* Privacy1);

}  // namespace play_face

// Puts the chosen face on the running level through the play scene's loading screen; throws when
// the scene has no loading screen with a level.
void ChangeFaceOfLevel();

}  // namespace lip
