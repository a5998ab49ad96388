#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void Image::Describe(TypeBuilder<Image>& t) {
  t.BuiltIn();
  DescribeRenderer(t);
  t.Field("sprite", &Image::sprite)
      .CustomField("overrideSprite",
                   [](Image& im, const nlohmann::json& j, FieldContext& ctx, std::string* e) {
                     std::shared_ptr<Sprite> s;
                     if (!FieldCodec<std::shared_ptr<Sprite>>::Read(j, ctx, s, e)) return false;
                     im.SetOverrideSprite(std::move(s));
                     return true;
                   })
      .CustomField("imageType",
                   [](Image& im, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (j == "Simple") return im.type = ImageType::kSimple, true;
                     if (j == "Filled") return im.type = ImageType::kFilled, true;
                     return detail::Fail(e, "expected Simple or Filled");
                   })
      .CustomField("fillMethod",
                   [](Image& im, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (j == "Horizontal") return im.fillMethod = FillMethod::kHorizontal, true;
                     if (j == "Vertical") return im.fillMethod = FillMethod::kVertical, true;
                     if (j == "Radial360") return im.fillMethod = FillMethod::kRadial360, true;
                     return detail::Fail(e, "expected Horizontal, Vertical or Radial360");
                   })
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .CustomField("fillAmount",
                   [](Image& im, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (!j.is_number()) return detail::Fail(e, "expected a number");
                     im.SetFillAmount(j.get<float>());
                     return true;
                   })
      .Field("raycastTarget", &Image::raycastTarget)
      .CustomField("raycastPadding",
                   [](Image& im, const nlohmann::json& j, FieldContext&, std::string* e) {
                     const bool numbers = j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& v) {
                                            return v.is_number() && std::isfinite(v.template get<float>());
                                          });
                     if (numbers && j.size() == 2) {
                       const float x = j[0].get<float>(), y = j[1].get<float>();
                       return im.raycastPadding = {x, y, x, y}, true;
                     }
                     if (numbers && j.size() == 4)
                       return im.raycastPadding = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                                                   j[3].get<float>()},
                              true;
                     return detail::Fail(e, "expected [x, y] or [left, bottom, right, top]");
                   })
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("greyscale", &Image::greyscale);
}
LIP_COMPONENT(Image);

// Clamps to 0..1. The order of the tests matters for NaN: it fails the first comparison and
// becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0 ? (amount < 1 ? amount : 1) : 0; }

Rect Image::pressableRect() const {
  const Rect r = LocalRectOf(*node());
  const RaycastPadding& p = raycastPadding;
  const float left = std::max(0.0f, p.left), bottom = std::max(0.0f, p.bottom);
  const float right = std::max(0.0f, p.right), top = std::max(0.0f, p.top);
  return {r.x - left, r.y - bottom, r.w + left + right, r.h + bottom + top};
}

Rect Image::drawnRect() const {
  Rect r = LocalRectOf(*node());
  const std::shared_ptr<Sprite> s = shownSprite();
  // Without a sprite, or with an empty side on either rectangle, there is no usable aspect ratio,
  // and the checks keep zero out of the divisions below.
  if (!preserveAspect || !s || s->rect.w <= 0 || s->rect.h <= 0 || r.w <= 0 || r.h <= 0) return r;
  const float spriteAspect = static_cast<float>(s->rect.w) / static_cast<float>(s->rect.h);
  const Vec2 pivot = node()->pivot();
  // The rectangle is too wide for the sprite, so its width shrinks, with the spare shared out by
  // the pivot so that the pivot point stays put. A 50x50 sprite in a 200x100 rectangle becomes 100
  // wide and, with pivot 0.5, moves 50 to the right.
  if (r.w / r.h > spriteAspect) {
    const float w = r.h * spriteAspect;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  } else {
    const float h = r.w / spriteAspect;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  }
  return r;
}

namespace {

// How a chosen image stands out: grown about its centre, raised by a share of its height, its
// shadow below it and its ring round it.
constexpr float kLiftScale = 1.08f, kLift = 0.05f, kShadowDrop = -0.04f, kRingMargin = 0.12f;
constexpr Color kShadow{0.23f, 0.12f, 0.27f, 0.3f};

Rect Grown(Rect r, float scale, float lift) {
  const float w = r.w * scale, h = r.h * scale;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2 + r.h * lift, w, h};
}

DrawItem& AddQuad(DrawContext& ctx, const Rect& r, const Color& c, const Sprite* s) {
  DrawItem& item = ctx.list->items.emplace_back();
  item.kind = DrawKind::kQuad;
  item.color = c;
  QuadCorners(ctx, r, 0, item.corners);
  if (s) {
    item.texture = s->texture;
    SpriteUv(*s, item.uvMin, item.uvMax);
  }
  return item;
}

}  // namespace

void Image::BuildDraw(DrawContext& ctx) {
  const bool filled = type == ImageType::kFilled;
  if (filled && fillAmount_ <= 0) return;
  Color c = color * stateTint;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  const std::shared_ptr<Sprite> s = shownSprite();
  const bool lifted = stateSelected && !filled;
  Rect rect = drawnRect();
  if (lifted) {
    Color shadow = kShadow;
    shadow.a *= c.a;
    AddQuad(ctx, Grown(rect, kLiftScale, kShadowDrop), shadow, s.get());
    rect = Grown(rect, kLiftScale, kLift);
  }
  DrawItem& item = AddQuad(ctx, rect, c, s.get());
  item.greyscale = greyscale;
  if (filled) {
    item.fill = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillAmount = fillAmount_;
    item.fillClockwise = fillClockwise;
  } else if (lifted && stateRing) {                          // drawn last: `item` is not used after this
    const float m = std::min(rect.w, rect.h) * kRingMargin;  // as wide all round, on a pill too
    AddQuad(ctx, {rect.x - m, rect.y - m, rect.w + 2 * m, rect.h + 2 * m}, {1, 1, 1, c.a}, stateRing.get());
  }
}

}  // namespace lip
