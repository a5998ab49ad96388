#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void Text::Describe(TypeBuilder<Text>& t) {
  t.BuiltIn();
  DescribeRenderer(t);
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("oneLine", &Text::oneLine)
      .CustomField("alignment", [](Text& x, const nlohmann::json& j, FieldContext&, std::string* e) {
        static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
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
  Vec2 corners[4];
  QuadCorners(ctx, LocalRectOf(*node()), 0, corners);
  DrawItem& item = ctx.list->items.emplace_back();
  item.kind = DrawKind::kText;
  item.text = text;
  item.color = c;
  item.rect = BoundsOf(corners);
  item.fontSize = static_cast<float>(fontSize) * ctx.NodePixelScale();
  const int a = static_cast<int>(alignment);
  item.alignH = a % 3;
  item.alignV = 2 - a / 3;
  item.bold = bold;
  item.oneLine = oneLine;
}

}  // namespace lip
