// The base of every component that draws. World renderers are drawn by sorting layer, then
// order in layer, then tree order; renderers under a canvas are drawn with the canvas, in
// hierarchy order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/affine.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"

namespace lip {

class Camera;

// What a renderer needs to add its items.
struct DrawContext {
  DrawList* list = nullptr;
  const Camera* camera = nullptr;  // the main camera, or none
  // World to screen pixels for this renderer (the camera's, or a screen-space canvas's).
  Vec2 ToScreen(Vec3 world) const {
    return {world.x * worldToScreenScale.x + worldToScreenOffset.x,
            world.y * worldToScreenScale.y + worldToScreenOffset.y};
  }
  bool screenSpace = false;  // world units are screen pixels (a screen-space canvas)
  float alpha = 1;           // group alpha of the canvas

  // The mapping ToScreen applies: screen = world.xy * scale + offset. The orthographic main
  // camera never rotates, so this is all a world point needs.
  Vec2 worldToScreenScale{1, 1};
  Vec2 worldToScreenOffset{0, 0};
  // The drawn node's own units to world, computed once per frame by the draw walk, so renderers
  // need not climb the parent chain for every corner.
  Affine nodeToWorld;
  Vec2 NodeToScreen(Vec3 local) const { return ToScreen(nodeToWorld.Apply(local)); }
  // Screen pixels per unit of the node along its local y axis (text sizes, line widths).
  float NodePixelScale() const {
    Vec2 a = NodeToScreen({0, 0, 0}), b = NodeToScreen({0, 1, 0});
    return Length(b - a);
  }
};

class Renderer : public Component {
 public:
  int sortingLayer = 0;  // lower layers are drawn first
  int sortingOrder = 0;
  // The tint every renderer has (sprite colour, image colour, text colour); animations and fades set it.
  Color color{1, 1, 1, 1};
  // Sorting layers by name, as scene files give them. "Default" is layer 0; an unknown name is
  // logged and reads as 0.
  static int LayerByName(const std::string& name);
  // The project's layers from the bottom up; each layer's value is its place relative to
  // "Default" (which the list must hold), so layers listed before it draw below it.
  static void SetLayerNames(std::vector<std::string> bottomToTop);

  // Adds this renderer's items to the frame. Only called while the renderer is live.
  virtual void BuildDraw(DrawContext& ctx) = 0;
  // Renderers that must sit in the world draw even under a canvas (particles over a dialog).
  virtual bool worldSpaceOnly() const { return false; }
  // Whether touches can land on it (an interface image); the draw walk marks such entries.
  virtual bool takesTouches() const { return false; }
  // The renderers of one node draw in component order, except those that work on what is already
  // drawn behind the node (a background blur), which draw before the node's others.
  virtual bool drawsBeforeNode() const { return false; }
};

// A sorting layer given by its name.
bool ReadSortingLayerName(const nlohmann::json& j, int& layer, std::string* e);

// The fields every renderer takes from a scene file: "color", "sortingLayer", "sortingOrder" and
// "sortingLayerName". Call it from the Describe of a renderer class.
template <typename T>
void DescribeRenderer(TypeBuilder<T>& t) {
  t.template Field<Color>("color", &T::color)
      .template Field<int>("sortingLayer", &T::sortingLayer)
      .template Field<int>("sortingOrder", &T::sortingOrder)
      .CustomField("sortingLayerName", [](T& r, const nlohmann::json& j, FieldContext&, std::string* e) {
        return ReadSortingLayerName(j, r.sortingLayer, e);
      });
}

}  // namespace lip
