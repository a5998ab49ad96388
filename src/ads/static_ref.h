// The scene's shared video dialogs and the operations of their buttons.
#pragma once

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class StaticRef : public Component {
 public:
  Handle<Node> SceneSkip;
  Handle<Node> ItemUnlockPanel;
  Handle<Node> NoVideo;
  Handle<Node> NoInternet;
  Handle<Node> VideoConformiation;
  Handle<Node> RateusPanel;

  static inline Handle<StaticRef>& instnace = g_gameState.staticRef.instnace;
  static void Describe(TypeBuilder<StaticRef>& t);

  void ShowConformationVideo();
  void ShowConformationVideo1();
  void ShowConformationVideo2();
  void ShowNoVideo();
  void ShowNoInternet();
  void WatchVideoSure();
  void ClosedGameObj();

 protected:
  void OnCreate() override;

 private:
  void ShowDialog(const Handle<Node>& dialog, const char* what);
};

}  // namespace lip
