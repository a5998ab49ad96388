/*
 * Stores a line's points and turns them into polyline items for the draw list. BuildDraw projects
 * the points through the camera, then measures the line's length on screen to know how far along
 * each point lies. A line of one width and colour becomes a single item; otherwise each segment is
 * cut into pieces that take their width and colour from that distance.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace lip {
namespace {

// A line whose width or colour changes along it is drawn as short straight pieces, each with the
// values at its middle: the draw list's lines have one width and one colour.
constexpr int kPiecesPerSegment = 8;

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.BuiltIn();
  DescribeRendererFields(t);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("positions", &LineRenderer::positions_);
}
LIP_COMPONENT(LineRenderer);

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    LogWarning("Line on \"{}\": point {} set, but it has {} points", node() ? node()->Path() : "?", index,
               positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::BuildDraw(DrawContext& ctx) {
  // A line needs two points to have a segment; without a camera there is no mapping to pixels.
  if (!ctx.camera || !ctx.list || positions_.size() < 2) return;
  const Camera& cam = *ctx.camera;
  float pixelsPerUnit = 1 / cam.unitsPerPixel();

  std::vector<Vec2> points;
  // One spare place for the closing point of a loop.
  points.reserve(positions_.size() + 1);
  for (Vec3 p : positions_)
    points.push_back(cam.WorldToScreenPoint(useWorldSpace ? p : node()->TransformPoint(p)).xy());
  // The closing segment counts in the length, so a loop reaches endWidth and endColor back at its
  // first point.
  if (loop) points.push_back(points.front());

  Color tint = color;
  // The fade goes into a copy, so the component's own colour is not dimmed further each frame.
  tint.a *= ctx.alpha;
  auto add = [&](std::vector<Vec2> pts, float widthUnits, Color c) {
    DrawItem item;
    item.kind = DrawKind::kLine;
    item.points = std::move(pts);
    item.width = widthUnits * pixelsPerUnit;
    item.color = tint * c;
    ctx.list->items.push_back(std::move(item));
  };

  // Where each point sits along the line, 0..1 by length.
  std::vector<float> along(points.size(), 0);
  // Measured in pixels after projection, so a difference in z between points adds no length.
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
  float total = along.back();
  bool even = startWidth == endWidth && startColor == endColor;
  // A total of zero means all points fall on one spot; leaving here keeps the division below from
  // dividing by zero.
  if (even || total <= 0) {
    add(std::move(points), startWidth, startColor);
    return;
  }
  for (float& a : along) a /= total;
  for (size_t i = 1; i < points.size(); ++i) {
    for (int k = 0; k < kPiecesPerSegment; ++k) {
      float t0 = static_cast<float>(k) / kPiecesPerSegment,
            t1 = static_cast<float>(k + 1) / kPiecesPerSegment;
      Vec2 a = points[i - 1] + (points[i] - points[i - 1]) * t0;
      Vec2 b = points[i - 1] + (points[i] - points[i - 1]) * t1;
      // With two points and widths 1 to 3, the first piece has its middle at 1/16 and is 1.125
      // wide; the last, at 15/16, is 2.875 wide.
      float mid = Lerp(along[i - 1], along[i], (t0 + t1) / 2);
      add({a, b}, Lerp(startWidth, endWidth, mid), Mix(startColor, endColor, mid));
    }
  }
}

}  // namespace lip
