// The loading overlay every scene has. It hides itself after 3 s; in the play scene it also builds
// the chosen level from its template and puts the chosen face on it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class LoadingForEveryScene : public Component {
 public:
  bool MatchScene = false;  // the play scene's loading screen
  bool MainMenu = false;    // the main selection's loading screen
  Handle<Node> g;           // shown when the main selection's screen hides; play scene: the face panel

  // the instance activated last
  static inline Handle<LoadingForEveryScene>& loadingScript = g_gameState.loadingForEveryScene.loadingScript;
  static void Describe(TypeBuilder<LoadingForEveryScene>& t);

  void FlaseMe();
  // Puts the chosen face on the running level (the face panel calls it after a choice).
  void BgChange();

  Node* level() const { return gm.get(); }
  // "03 Level/<folder> 1 (<n>)" of the shared state.
  static std::string LevelTemplatePath();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFirstRun() override;

 private:
  void BuildLevel();
  void PutFace(const std::string& face);

  Handle<Node> gm;  // the instantiated level
};

}  // namespace lip
