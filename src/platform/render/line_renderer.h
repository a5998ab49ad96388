// A polyline through a list of points, drawn through the main camera with a width in world units
// that runs from `startWidth` at the first point to `endWidth` at the last, and a colour that runs
// the same way (both along the line's length).
#pragma once

#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/renderer_fields.h"

namespace lip {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;  // points are world positions; otherwise in the node's own space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 1, endWidth = 1;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

  static void Describe(TypeBuilder<LineRenderer>& t);

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; points past the count are dropped.
  void SetPositionCount(int count);
  // An index outside the points is logged and ignored (reads give the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  void BuildDraw(DrawContext& ctx) override;
  bool worldSpaceOnly() const override { return true; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace lip
