/*
 * Describes the text component's scene fields and turns a visible text into one draw item.
 * BuildDraw maps the node's rectangle to the screen, scales the font to pixels and splits the
 * alignment into two axes.
 */
#include "platform/text.h"

#include <algorithm>

#include "platform/screen_rect.h"

namespace lip {

void Text::Describe(TypeBuilder<Text>& t) {
  DescribeRenderer(t);
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .CustomField("alignment", [](Text& x, const nlohmann::json& j, FieldContext&, std::string* e) {
        // The index found here is cast to TextAnchor, so the names must keep the enum's order:
        // MiddleCenter is 4.
        static const char* const kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
        if (j.is_string())
          for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == kNames[i]) return x.alignment = static_cast<TextAnchor>(i), true;
        return detail::Fail(e, "expected an alignment such as MiddleCenter or UpperLeft");
      });
}
LIP_COMPONENT(Text);

void Text::BuildDraw(DrawContext& ctx) {
  if (text.empty()) return;
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  const Rect r = LocalRectOf(*node());
  Vec2 corners[4] = {ctx.NodeToScreen({r.x, r.y, 0}), ctx.NodeToScreen({r.xMax(), r.y, 0}),
                     ctx.NodeToScreen({r.xMax(), r.yMax(), 0}), ctx.NodeToScreen({r.x, r.yMax(), 0})};
  // A rotated or mirrored node can put any corner outermost, so the item's rectangle is the box
  // around all four.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  DrawItem& item = ctx.list->items.emplace_back();
  item.kind = DrawKind::kText;
  item.text = text;
  item.color = c;
  item.rect = {x0, y0, x1 - x0, y1 - y0};
  item.fontSize = static_cast<float>(fontSize) * ctx.NodePixelScale();
  // Column and row come from the index, with the row counted from the bottom: UpperLeft (0) gives
  // 0 and 2, MiddleCenter (4) gives 1 and 1, LowerRight (8) gives 2 and 0.
  const int a = static_cast<int>(alignment);
  item.alignH = a % 3;
  item.alignV = 2 - a / 3;
  item.bold = bold;
}

}  // namespace lip
