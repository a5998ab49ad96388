// A closer look at the face in free style: two fingers pinch to zoom and move together to pan
// (on a desktop the mouse wheel zooms about the pointer and a drag with the right button pans),
// and a double tap on the face glides back to the whole face. It sits on the main camera and sets
// the camera's zoom and pan; painters map their strokes through the camera's whole view, so a
// stroke lands under the brush at every zoom. The view never leaves the whole face: at zoom z it
// may move at most (1 - 1/z) of the whole view's half-size from the middle.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class Camera;

class FaceZoom : public Component {
 public:
  // Set in the scene.
  std::vector<Handle<Node>> brushes;  // a tap on a brush picks it up: it is not half of a double tap
  Handle<Node> bars;  // the board's bars: while they are hidden (the photo) the view stays whole
  float maxZoom = 3;

  static constexpr float kWheelStep = 1.25f;        // zoom factor per notch of the wheel
  static constexpr float kTapSeconds = 0.3f;        // a tap is shorter than this
  static constexpr float kDoubleTapSeconds = 0.4f;  // from one tap's end to the next one's
  static constexpr float kTapSlop = 30;             // pixels a tap may move, and may lie from the last
  static constexpr float kGlideSeconds = 0.25f;

  static void Describe(TypeBuilder<FaceZoom>& t);

  // Back to the whole face at once (the camera button calls it before the photo).
  void WholeFace();
  // Zooms to `zoom` (limited to 1..maxZoom) keeping the world point `world` at the screen point
  // `screen`, then keeps the view on the face.
  void ZoomAbout(Vec2 screen, Vec3 world, float zoom);
  // Moves the view by screen pixels (the picture follows the pointer).
  void PanBy(Vec2 screenDelta);
  float zoom() const;
  Vec2 pan() const;
  bool gliding() const { return gliding_; }

 protected:
  void OnFrame() override;

 private:
  Camera* camera() const;
  void Keep();
  void Pinch();
  void Taps();
  void Glide();
  bool OverInterface(Vec2 screen) const;
  bool OnBrush() const;

  bool pinching_ = false;
  float pinchDistance_ = 0, pinchZoom_ = 1;
  Vec3 pinchWorld_;
  bool multi_ = false;  // the fingers now down were two at some moment: no tap
  bool tapCandidate_ = false;
  double tapDownAt_ = 0;
  Vec2 tapDownPos_;
  bool lastTap_ = false;
  double lastTapAt_ = 0;
  Vec2 lastTapPos_;
  bool gliding_ = false;
  float glideT_ = 0, glideZoom_ = 1;
  Vec2 glidePan_;
};

}  // namespace lip
