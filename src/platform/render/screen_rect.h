// Where things are on the screen: the world-to-screen mapping a node is drawn with (the main
// camera's, or the identity on a screen-space canvas) and the on-screen bounds of an interface
// node or a sprite, for hit tests, scripts and state dumps.
#pragma once

#include "platform/core/math.h"

namespace lip {

class Camera;
class Node;

// screen = world.xy * scale + offset (screen pixels, origin bottom-left).
struct ScreenMapping {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
  Vec2 ToScreen(Vec3 world) const { return {world.x * scale.x + offset.x, world.y * scale.y + offset.y}; }
  // The world point on the plane z that shows at a screen point.
  Vec3 ToWorld(Vec2 screen, float z) const {
    return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0,
            scale.y != 0 ? (screen.y - offset.y) / scale.y : 0, z};
  }
  // The orthographic camera's view at the current screen size; the identity without a camera.
  static ScreenMapping Of(const Camera* camera);
  // The same without the camera's closer look (its zoom and pan).
  static ScreenMapping WholeViewOf(const Camera* camera);
};

// The mapping a node is drawn with: its root canvas's in screen space, else the main camera's.
ScreenMapping MappingOf(const Node& node);
// The same for the camera's whole view: what the node's mapping is with no closer look.
ScreenMapping WholeViewMappingOf(const Node& node);

// The smallest upright rectangle around four corners.
Rect BoundsOf(const Vec2 corners[4]);

// The rectangle of an interface node (size and pivot, in its own units) in local coordinates.
Rect LocalRectOf(const Node& node);

// On-screen bounds (the smallest upright rectangle around the drawn corners) of a node: its
// rectangle when it sits under a canvas or has no sprite, else its sprite renderer's picture.
// The canvas above it is laid out for the current screen first.
Rect ScreenRectOf(const Node& node);
// Whether the node covers any pixel of the screen now: not at scale nothing, not wholly off an edge.
bool ShowsOnScreen(const Node& node);

// A point in the node's own units to screen pixels and back (the way back lands on the node's plane).
Vec2 NodeToScreenPoint(const Node& node, Vec3 local);
Vec3 ScreenToNodePoint(const Node& node, Vec2 screen);

}  // namespace lip
