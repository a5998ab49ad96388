#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/render_state.h"
#include "platform/render/screen.h"

namespace lip {
namespace {
std::vector<Handle<Camera>>& MainCameras() { return RenderShared().mainCameras; }
}  // namespace

int Screen::width() { return RenderShared().screenWidth; }
int Screen::height() { return RenderShared().screenHeight; }
void Screen::SetSize(int width, int height) {
  RenderShared().screenWidth = std::max(1, width);
  RenderShared().screenHeight = std::max(1, height);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.BuiltIn();
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("minHalfWidth", &Camera::minHalfWidth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("isMain", &Camera::isMain)
      .Field("depth", &Camera::depth)
      .Field("zoom", &Camera::zoom);
}
LIP_COMPONENT(Camera);

Camera* Camera::main() {
  auto& cams = MainCameras();
  std::erase_if(cams, [](const Handle<Camera>& h) { return !h; });
  return cams.empty() ? nullptr : cams.back().get();
}

void Camera::OnActivate() {
  // Read at activation: changing isMain on a live camera neither adds it to the list nor removes
  // it.
  if (isMain) MainCameras().push_back(this);
}

void Camera::OnDeactivate() {
  auto& cams = MainCameras();
  std::erase_if(cams, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::wholeHalfHeight() const {
  const float a = aspect();
  return minHalfWidth > 0 && minHalfWidth > orthographicSize * a ? minHalfWidth / a : orthographicSize;
}

float Camera::halfHeight() const {
  const float whole = wholeHalfHeight();
  return zoom > 0 && zoom != 1 ? whole / zoom : whole;
}

Vec3 Camera::viewCentre() const {
  const Vec3 c = node()->position();
  return pan.x == 0 && pan.y == 0 ? c : Vec3{c.x + pan.x, c.y + pan.y, c.z};
}

Vec2 Camera::viewSize() const {
  const float h = halfHeight();
  return {2 * h * aspect(), 2 * h};
}

float Camera::unitsPerPixel() const { return 2 * halfHeight() / static_cast<float>(Screen::height()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = viewCentre();
  Vec2 view = viewSize();
  return {c.x + (screen.x / Screen::width() - 0.5f) * view.x,
          c.y + (screen.y / Screen::height() - 0.5f) * view.y, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = viewCentre();
  Vec2 view = viewSize();
  return {((world.x - c.x) / view.x + 0.5f) * Screen::width(),
          ((world.y - c.y) / view.y + 0.5f) * Screen::height(), world.z - c.z};
}

Vec3 Camera::WorldToWholeViewPoint(Vec3 world) const {
  Vec3 c = node()->position();
  const float h = wholeHalfHeight();
  Vec2 view{2 * h * aspect(), 2 * h};
  return {((world.x - c.x) / view.x + 0.5f) * Screen::width(),
          ((world.y - c.y) / view.y + 0.5f) * Screen::height(), world.z - c.z};
}

}  // namespace lip
