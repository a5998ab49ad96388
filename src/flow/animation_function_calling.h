// The operations animation clips call by name at chosen moments: load a scene, show or hide nodes,
// play the home click, count the loops of a hand hint, remove a finished effect.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/sound_clip.h"

namespace lip {

class AnimationFunctionCalling : public Component {
 public:
  int SwitchScene = 0;  // -1: SceneChange never loads; otherwise handFalse's loop counter
  bool freeHand = false;
  Handle<Node> finger;
  Handle<Node> particals;
  Handle<Node> share;
  Handle<Node> commonObject;  // node with a sound source for SoundChanger
  std::string DirectHomeChangeScene;

  static void Describe(TypeBuilder<AnimationFunctionCalling>& t);

  void SceneChange();
  void Splash();
  void DirectHome();
  void NewFolder(std::string sceneName);
  void NewFolder1();
  void Home();
  void HomeSoundThenExit();
  void handFalse();
  void KillMe();
  void HandAnimation();
  void FreeMainBarActive();
  void freeHandBlinking();
  void PrivicyDialog();
  void delay();
  void SoundChanger(std::shared_ptr<SoundClip> clip);

  // ---- Photo operations ----
  // Added here, with their Describe entries, by the photo work.
};

}  // namespace lip
