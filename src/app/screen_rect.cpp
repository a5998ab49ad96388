/*
 * Computes a node's bounding rectangle on the screen by sending the four corners of its rectangle
 * through its transform and the main camera.
 */
#include "app/screen_rect.h"

#include <algorithm>

#include "platform/camera.h"

namespace lip {

Rect NodeScreenRect(const Node& node) {
  const Vec2 size = node.size(), pivot = node.pivot();
  // A centred pivot and a size of 100 x 40 give x from -50 to 50 and y from -20 to 20.
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  const Camera* camera = Camera::main();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  // All four corners are needed, since under a rotation any of them may be the outermost.
  for (Vec2 local : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
    Vec3 world = node.TransformPoint(Vec3(local));
    Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    minX = first ? screen.x : std::min(minX, screen.x);
    maxX = first ? screen.x : std::max(maxX, screen.x);
    minY = first ? screen.y : std::min(minY, screen.y);
    maxY = first ? screen.y : std::max(maxY, screen.y);
    first = false;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace lip
