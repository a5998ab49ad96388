// The base of every component that draws. World renderers are drawn by sorting layer, then
// order in layer, then tree order; renderers under a canvas are drawn with the canvas, in
// hierarchy order.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"

namespace lip {

class Camera;

// What a renderer needs to add its items.
struct DrawContext {
  DrawList* list = nullptr;
  const Camera* camera = nullptr;  // the main camera, or none
  // World to screen pixels for this renderer (the camera's, or a screen-space canvas's).
  Vec2 ToScreen(Vec3 world) const;
  bool screenSpace = false;  // world units are screen pixels (a screen-space canvas)
  float alpha = 1;           // group alpha of the canvas
};

class Renderer : public Component {
 public:
  int sortingLayer = 0;  // lower layers are drawn first
  int sortingOrder = 0;
  // The tint every renderer has (sprite colour, image colour, text colour); animations and fades set it.
  Color color{1, 1, 1, 1};
  // Sorting layers by name, as scene files give them.
  static int LayerByName(const std::string& name);

  // Adds this renderer's items to the frame. Only called while the renderer is live.
  virtual void BuildDraw(DrawContext& ctx) = 0;
  // Renderers that must sit in the world draw even under a canvas (particles over a dialog).
  virtual bool worldSpaceOnly() const { return false; }
  // The renderers of one node draw in component order, except those that work on what is already
  // drawn behind the node (a background blur), which draw before the node's others.
  virtual bool drawsBeforeNode() const { return false; }
};

}  // namespace lip
