// The operations animation clips call by name at chosen moments: load a scene, show or hide nodes,
// play the home click, count the loops of a hand hint, remove a finished effect.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "state/game_state.h"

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
  // The photo variant, defined in photo/animation_function_calling_photo.cpp: the frame shows the
  // captured screenshot itself, read back from "screenshotmygame.png". `finger` is the node handed
  // to the share panel and hidden with the frame up, `particals` the photo display (an image whose
  // child 1 shows with it), `share` the share panel.
  // the "BlackPatii" strip found at photo time
  static inline Handle<Node>& blackPati = g_gameState.animationFunctionCalling.blackPati;
  // Decoding attempts of the screenshot, one per frame, before the frame gives up.
  static constexpr int kPhotoDecodeAttempts = 10;
  static void ResetPhotoForTests() { g_gameState.animationFunctionCalling = {}; }

  void Photo();
  void GetPhoto();
  void CameraEndMainShare();
  void CameraEnd();

 protected:
  void OnFirstRun() override;

 private:
  Routine ShowScreenshot();
  // ---- end of the photo operations ----
};

}  // namespace lip
