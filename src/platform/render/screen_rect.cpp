#include "platform/render/screen_rect.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/screen_roles.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

ScreenMapping ScreenMapping::Of(const Camera* camera) {
  if (!camera || !camera->node()) return {};
  // The orthographic view: one world unit is 1 / unitsPerPixel pixels on both axes, and the
  // camera's position is the middle of the screen.
  const float k = 1.0f / camera->unitsPerPixel();
  const Vec3 c = camera->viewCentre();
  const Vec2 s = Screen::size();
  return {{k, k}, {s.x / 2 - c.x * k, s.y / 2 - c.y * k}};
}

ScreenMapping ScreenMapping::WholeViewOf(const Camera* camera) {
  if (!camera || !camera->node()) return {};
  const float k = 1.0f / (2 * camera->wholeHalfHeight() / static_cast<float>(Screen::height()));
  const Vec3 c = camera->node()->position();
  const Vec2 s = Screen::size();
  return {{k, k}, {s.x / 2 - c.x * k, s.y / 2 - c.y * k}};
}

ScreenRoot* ScreenRoot::RootOf(const Node& node) {
  ScreenRoot* found = nullptr;
  for (const Node* n = &node; n; n = n->parent())
    if (ScreenRoot* r = n->GetComponent<ScreenRoot>()) found = r;
  return found;
}

ScreenMapping MappingOf(const Node& node) {
  if (const ScreenRoot* canvas = ScreenRoot::RootOf(node)) return canvas->mapping();
  return ScreenMapping::Of(Camera::main());
}

ScreenMapping WholeViewMappingOf(const Node& node) {
  if (const ScreenRoot* canvas = ScreenRoot::RootOf(node); canvas && canvas->drawnAsOverlay())
    return canvas->mapping();
  return ScreenMapping::WholeViewOf(Camera::main());
}

Rect BoundsOf(const Vec2 c[4]) {
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect LocalRectOf(const Node& node) {
  const Vec2 s = node.size(), p = node.pivot();
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect ScreenRectOf(const Node& node) {
  ScreenRoot* canvas = ScreenRoot::RootOf(node);
  if (canvas && canvas->live() && canvas->isRoot()) canvas->Layout();
  Rect local = LocalRectOf(node);
  if (!canvas)
    if (const auto* sr = node.GetComponent<SpriteRenderer>(); sr && sr->sprite) local = sr->localBounds();
  const ScreenMapping m = canvas ? canvas->mapping() : ScreenMapping::Of(Camera::main());
  const Vec2 corners[4] = {m.ToScreen(node.TransformPoint({local.x, local.y, 0})),
                           m.ToScreen(node.TransformPoint({local.xMax(), local.y, 0})),
                           m.ToScreen(node.TransformPoint({local.xMax(), local.yMax(), 0})),
                           m.ToScreen(node.TransformPoint({local.x, local.yMax(), 0}))};
  return BoundsOf(corners);
}

bool ShowsOnScreen(const Node& node) {
  const Rect r = ScreenRectOf(node);
  // Less than a pixel wide or high counts as not showing, and so does a rectangle that only
  // touches an edge from outside.
  return r.w >= 1 && r.h >= 1 && r.xMax() > 0 && r.x < static_cast<float>(Screen::width()) && r.yMax() > 0 &&
         r.y < static_cast<float>(Screen::height());
}

Vec2 NodeToScreenPoint(const Node& node, Vec3 local) {
  return MappingOf(node).ToScreen(node.TransformPoint(local));
}

Vec3 ScreenToNodePoint(const Node& node, Vec2 screen) {
  return node.InverseTransformPoint(MappingOf(node).ToWorld(screen, node.position().z));
}

}  // namespace lip
