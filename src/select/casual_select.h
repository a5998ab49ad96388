// A level button of a selection grid, and the level context it hands to the play scene.
//
// Each button knows its level number from its place in the grid (sibling index + 1), shows
// whether the level is open (the category progress key holds at least that number), shows a small
// preview of the level's design when the device can afford it, and starts the level. Children of
// a button, by index: 0 the label, 1 the lock mark, 2 a node shown with the preview, 3 the preview
// container (one picture per design layer), 4 the pointing hand (only with `hand`).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "state/level_context.h"

namespace lip {

class CasualSelect : public Component, public LevelContext {
 public:
  // Set in the scene.
  std::string levelName;    // the grid's category folder: progress key and resource folder
  std::string levelCall;    // special buttons: the resource folder of the special designs
  std::string Special;      // special buttons: the progress key of the special levels
  bool isSpecial = false;   // the button belongs to the special grid
  bool parent = false;      // this instance sits on the grid container, not on a button
  bool hand = false;        // this button carries the pointing hand (child 4)
  bool firstChild = false;  // this button positions its grid (PanelPosition)

  // How the current level was entered (SceneWhereYouGo, LevelName, ModeName, SpecialOrMatching)
  // comes with LevelContext.

  static void Describe(TypeBuilder<CasualSelect>& t);

  void LevelClick();
  // The level context of level n of the matching mode being played, as its level button sets it;
  // the next level that follows a finished one is entered through here too.
  static void EnterMatchingLevel(const std::string& mode, int n);
  void SpecialLevelClick(std::string playerprefName);
  void PanelPosition();

  int levelNumber() const { return t; }
  Node* preview() const { return Matching.get(); }
  const std::string& mode() const { return modeName; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnFirstRun() override;
  void OnLateFrame() override;

 private:
  void BuildPreview(const std::string& templatePath, bool locked);
  void PlainOpenLook();
  void PrefetchLevel();
  std::string PreviewTemplate() const;
  void PrefetchPreview();

  int t = 0;               // the level number, set at the first run
  Handle<Node> Matching;   // the preview container once a preview is built
  Handle<Node> handNode_;  // child 4 at creation; the index moves when children 2 and 3 go
  std::string modeName;    // the mode panel's name in the matching selection scene
  // The preview's template and its layer pictures as read when the button was made, for the first
  // run to take.
  std::string previewTemplate_;
  std::optional<std::vector<std::string>> previewPaths_;
  std::vector<std::pair<int, int>> previewSizes_;  // pixels each picture is drawn at
  // Preview pictures of a button on a panel that does not show yet (a category behind the one in
  // front), taken once their decode is done or the panel shows, whichever comes first.
  struct WaitingPicture {
    size_t index;
    std::string path;
    int w, h;
  };
  std::vector<WaitingPicture> waiting_;
  void TakeWaitingPictures();
};

// The memory check of the ad definition: devices under 1024 MB never show design previews.
bool IsDeviceValid();

}  // namespace lip
