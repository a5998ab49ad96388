// The navigation button. One class serves many buttons; each binds one operation in the scene,
// often with an argument (a build index, a node, a text).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class Play : public Component {
 public:
  bool FreeScene = false;  // this button is the free-style entry
  Handle<Node>
      Privacy1;        // privacy view after consent; first panel of LevelSelecting; free style: face sprite
  Handle<Node> bg;     // the face panel (FaceButton), free style's face background; set by the play scene
  float LevelPos = 0;  // target x of LevelSelecting

  static void Describe(TypeBuilder<Play>& t);

  void PlayBtn(Node* unused);
  void DelaysceneSwitch();
  void MainToMiniSelection(int t);
  void LevelSwitch(int t);
  void FreeStyleHome(int t);
  void LevelSwitchDelay();
  void home();
  void MiniToMainSelection();
  void home1(int i);
  void SelectionHomeEvent(std::string m);
  void LogEvent(std::string e);
  void MoreGame();
  void Privacy(Node* g);
  void LevelSelecting(Node* g);
  void LevelSelecting1(Node* g);

  // ---- Face choice (defined in select/play_face.cpp) ----
  // A face button of a selection panel (this Play sits on the panel node): the pressed child
  // names the face; the start button `st` becomes pressable and coloured.
  void FaceSelect(Node* st);
  // A face button that sets the number directly: closes its panel.
  void FaceSelectInGamePlay(std::string st);
  // The level's face button: opens the face panel `bg` and asks for a timed ad.
  void FaceButton();
  // Free style: the chosen face on the background picture `bg` and the face sprite `Privacy1`.
  void FaceSelectFreeScene();
  // ---- end of face choice ----

  int pendingBuildIndex() const { return t1; }

 protected:
  void OnActivate() override;

 private:
  void SlidePanels(Node* g, float privacyX);

  int t1 = 0;                   // build index of the pending scene switch
  bool lockMarksGone_ = false;  // the free-style entry removed its lock marks
};

}  // namespace lip
