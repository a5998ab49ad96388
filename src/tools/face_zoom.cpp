#include "tools/face_zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

void FaceZoom::Describe(TypeBuilder<FaceZoom>& t) {
  t.Field("brushes", &FaceZoom::brushes).Field("bars", &FaceZoom::bars).Field("maxZoom", &FaceZoom::maxZoom);
  t.Op("WholeFace", &FaceZoom::WholeFace);
}
LIP_COMPONENT(FaceZoom);

Camera* FaceZoom::camera() const { return GetComponent<Camera>(); }

float FaceZoom::zoom() const {
  const Camera* cam = camera();
  return cam ? cam->zoom : 1;
}

Vec2 FaceZoom::pan() const {
  const Camera* cam = camera();
  return cam ? cam->pan : Vec2{0, 0};
}

void FaceZoom::WholeFace() {
  gliding_ = pinching_ = false;
  if (Camera* cam = camera()) {
    cam->zoom = 1;
    cam->pan = {0, 0};
  }
}

// The view stays on the face: never wider than the whole view, never past its edges.
void FaceZoom::Keep() {
  Camera* cam = camera();
  if (!cam) return;
  cam->zoom = std::clamp(cam->zoom, 1.0f, std::max(1.0f, maxZoom));
  const float h = cam->wholeHalfHeight(), w = h * cam->aspect(), room = 1 - 1 / cam->zoom;
  cam->pan = {std::clamp(cam->pan.x, -w * room, w * room), std::clamp(cam->pan.y, -h * room, h * room)};
  if (cam->zoom == 1) cam->pan = {0, 0};
}

void FaceZoom::ZoomAbout(Vec2 screen, Vec3 world, float z) {
  Camera* cam = camera();
  if (!cam) return;
  cam->zoom = std::clamp(z, 1.0f, std::max(1.0f, maxZoom));
  // The pan that shows `world` at `screen` with the new view size.
  const Vec2 view = cam->viewSize(), size = Screen::size();
  const Vec3 c = cam->node()->position();
  cam->pan = {world.x - c.x - (screen.x / size.x - 0.5f) * view.x,
              world.y - c.y - (screen.y / size.y - 0.5f) * view.y};
  Keep();
}

void FaceZoom::PanBy(Vec2 d) {
  Camera* cam = camera();
  if (!cam || (d.x == 0 && d.y == 0)) return;
  const float k = cam->unitsPerPixel();
  cam->pan = {cam->pan.x - d.x * k, cam->pan.y - d.y * k};
  Keep();
}

bool FaceZoom::OverInterface(Vec2 screen) const { return EventSystem::Get().RaycastTop(screen) != nullptr; }

bool FaceZoom::OnBrush() const {
  for (const Handle<Node>& b : brushes)
    if (Node* brush = b.get(); brush && brush->activeInHierarchy() && Utility::isPressedOn(brush))
      return true;
  return false;
}

void FaceZoom::OnFrame() {
  Node* board = bars.get();
  if ((bars && !(board && board->activeInHierarchy())) || AppController::IsDialog) {
    // The photo or a panel is up: the fingers are theirs.
    pinching_ = tapCandidate_ = lastTap_ = false;
    return;
  }
  Input& in = Input::Get();
  Pinch();
  if (!pinching_) {
    if (in.wheel() != 0 && !OverInterface(in.wheelPosition())) {
      Camera* cam = camera();
      if (cam) {
        gliding_ = false;
        const Vec2 at = in.wheelPosition();
        ZoomAbout(at, cam->ScreenToWorldPoint({at.x, at.y, 0}), cam->zoom * std::pow(kWheelStep, in.wheel()));
      }
    }
    if (in.rightDrag().x != 0 || in.rightDrag().y != 0) {
      gliding_ = false;
      PanBy(in.rightDrag());
    }
  }
  Taps();
  Glide();
}

// Two fingers: the distance between them scales the zoom from where it was when the second one
// came down, and the world point that was between them stays between them.
void FaceZoom::Pinch() {
  Input& in = Input::Get();
  Camera* cam = camera();
  std::vector<Vec2> down;
  for (const Touch& t : in.touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) down.push_back(t.position);
  if (down.size() >= 2) multi_ = true;
  if (down.size() < 2 || !cam) {
    pinching_ = false;
    if (in.touchCount() == 0) multi_ = false;
    return;
  }
  const Vec2 a = down[0], b = down[1], mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const float distance = std::hypot(a.x - b.x, a.y - b.y);
  if (!pinching_) {
    pinching_ = true;
    gliding_ = false;
    pinchDistance_ = std::max(distance, 1.0f);
    pinchZoom_ = cam->zoom;
    pinchWorld_ = cam->ScreenToWorldPoint({mid.x, mid.y, 0});
    return;
  }
  ZoomAbout(mid, pinchWorld_, pinchZoom_ * distance / pinchDistance_);
}

// Two short taps close together on the face, not on a brush or the interface, glide back to the
// whole face.
void FaceZoom::Taps() {
  Input& in = Input::Get();
  const double now = Engine::Current().time().realtime;
  if (in.touchCount() != 1 || multi_) {
    if (multi_) tapCandidate_ = false;
    return;
  }
  const Touch& t = *in.GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    tapCandidate_ = !OverInterface(t.position) && !OnBrush();
    tapDownAt_ = now;
    tapDownPos_ = t.position;
    if (!tapCandidate_) lastTap_ = false;
    return;
  }
  const float moved = std::hypot(t.position.x - tapDownPos_.x, t.position.y - tapDownPos_.y);
  if (moved > kTapSlop) tapCandidate_ = false;
  if (t.phase != TouchPhase::Ended || !tapCandidate_) return;
  tapCandidate_ = false;
  if (now - tapDownAt_ > kTapSeconds) {
    lastTap_ = false;
    return;
  }
  const bool second = lastTap_ && now - lastTapAt_ <= kDoubleTapSeconds &&
                      std::hypot(t.position.x - lastTapPos_.x, t.position.y - lastTapPos_.y) <= 2 * kTapSlop;
  if (second) {
    lastTap_ = false;
    Camera* cam = camera();
    if (cam && (cam->zoom != 1 || cam->pan.x != 0 || cam->pan.y != 0)) {
      gliding_ = true;
      glideT_ = 0;
      glideZoom_ = cam->zoom;
      glidePan_ = cam->pan;
    }
    return;
  }
  lastTap_ = true;
  lastTapAt_ = now;
  lastTapPos_ = t.position;
}

void FaceZoom::Glide() {
  Camera* cam = camera();
  if (!gliding_ || !cam) return;
  glideT_ += Engine::Current().time().unscaledDeltaTime / kGlideSeconds;
  if (glideT_ >= 1) {
    WholeFace();
    return;
  }
  const float e = 1 - (1 - glideT_) * (1 - glideT_);  // out-quad
  cam->zoom = glideZoom_ + (1 - glideZoom_) * e;
  cam->pan = {glidePan_.x * (1 - e), glidePan_.y * (1 - e)};
}

}  // namespace lip
