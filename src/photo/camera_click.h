// The camera button of the play and free-style scenes. It takes the photo (the screen captured to
// "screenshotmygame.png" with the camera icon and the strip hidden), then opens the photo frame
// with a portrait of the chosen face and the painted lips moved onto it, and it drives what
// follows: the completion events and, after no-thanks, the next level or the selection scene.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/device/screen_capture.h"

namespace lip {

class MainShare;

class CameraClick : public Component {
 public:
  bool freeHand = false;
  Handle<Node> share;
  Handle<Node> lips;
  Handle<Node> blackPati;
  Handle<Node> ShowImage;  // children: 1 face picture, 2 holder of the lips, 3 second face picture
  Handle<Node> bars;
  Handle<Node> endParticles;
  Handle<Node> bg;
  Handle<Node> faceButton;
  // What the photo shows: the face and what is painted and placed on it (none: `lips` alone).
  std::vector<Handle<Node>> look;

  static void Describe(TypeBuilder<CameraClick>& t);

  void Photo();
  void GetPhoto();
  void CameraEndMainShare();
  void CameraEnd();
  void flaseMe();

  // The level limit rule: true (and the next level chosen) while the folder has a next level,
  // else false with the selection scene requested.
  static bool CheckLevels();
  // The level counts as done (the category progress key of the chosen folder one higher), unless
  // this play of it has counted already.
  static void RaiseProgress();

  // The photo frame's buttons end the level once per opening of the frame, and only while it
  // shows this level's photo: the same share panel also comes up as a prompt in the middle of a
  // level, which must never complete it. True once per opening, and only when no other ending of
  // the level (the coin dialog's) came first; a button that ends the level (no-thanks, share)
  // asks first.
  bool ClaimLevelEnd(std::string_view ending = "photo frame");

  // Free style after a share that could not be made: the frame closes and the board is back as
  // it was before the photo, the look on its face, the bars and the camera shown.
  void BackToPainting();

  // The photo's picture: the look alone, without the game around it (the whole screen when the
  // scene names no look).
  ScreenCapture::Subject LookSubject() const;
  // The shared picture: the frame's card with the look in it, without its backdrop and sparkles;
  // the look alone when the panel shares without the frame (a prompt in the middle of a level).
  ScreenCapture::Subject ShareSubject() const;

 protected:
  void OnFirstRun() override;

 private:
  void ShowAd();
  void CameraEnd1();
  MainShare* sharePanel() const;
  // The painted lips leave the frame for the face they were painted on.
  void LipsBackOnTheFace();

  enum class FrameState { kClosed, kOpen, kLevelEnding };
  FrameState frameState_ = FrameState::kClosed;

  // Where the lips were when the frame took them.
  struct LipsHome {
    Handle<Node> parent;
    int siblingIndex = 0;
    Vec3 position, eulerAngles, scale{1, 1, 1};
    Handle<Node> hidden;  // the last child, hidden in the frame
  };
  std::optional<LipsHome> lipsHome_;
};

// The node named "BlackPatii" anywhere in the scene, active or not, or nullptr.
Node* FindBlackPatii();

}  // namespace lip
