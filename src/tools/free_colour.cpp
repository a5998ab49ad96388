#include "tools/free_colour.h"

#include <algorithm>
#include <cmath>

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "tools/eraser_switch.h"

namespace lip {

namespace {

std::shared_ptr<Sprite> Strip(int width, Color (*at)(float, float), float fixed, bool hueAlong) {
  std::vector<Rgba8> texels(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float t = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    texels[static_cast<size_t>(x)] = ToRgba8(hueAlong ? at(t, fixed) : at(fixed, t));
  }
  return Sprite::Create(Texture::FromTexels(width, 1, std::move(texels), "free colour strip"));
}

// A round swatch of one colour, soft at its rim.
std::shared_ptr<Sprite> Dot(Color c) {
  constexpr int kSize = 48;
  std::vector<Rgba8> texels(static_cast<size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float r = std::hypot(x - (kSize - 1) / 2.0f, y - (kSize - 1) / 2.0f) / (kSize / 2.0f);
      texels[static_cast<size_t>(y) * kSize + x] =
          ToRgba8({c.r, c.g, c.b, std::clamp((1 - r) * 12, 0.0f, 1.0f)});
    }
  return Sprite::Create(Texture::FromTexels(kSize, kSize, std::move(texels), "free colour"));
}

void SetImage(Node* n, std::shared_ptr<Sprite> sprite) {
  if (!n) return;
  if (Image* image = n->GetComponent<Image>()) image->sprite = std::move(sprite);
}

}  // namespace

void FreeColour::Describe(TypeBuilder<FreeColour>& t) {
  t.Field("painter", &FreeColour::painter)
      .Field("shape", &FreeColour::shape)
      .Field("swatch", &FreeColour::swatch)
      .Field("row", &FreeColour::row)
      .Field("colourMode", &FreeColour::colourMode)
      .Field("eraser", &FreeColour::eraser)
      .Field("panel", &FreeColour::panel)
      .Field("hueBar", &FreeColour::hueBar)
      .Field("shadeBar", &FreeColour::shadeBar)
      .Field("preview", &FreeColour::preview)
      .Field("picked", &FreeColour::picked)
      .Field("openerIcon", &FreeColour::openerIcon);
  t.Op("TogglePanel", &FreeColour::TogglePanel)
      .Op("PickHue", &FreeColour::PickHue)
      .Op("PickShade", &FreeColour::PickShade)
      .Op("Keep", &FreeColour::Keep)
      .Op("PickKept", &FreeColour::PickKept);
}
LIP_COMPONENT(FreeColour);

Color FreeColour::ColourAt(float hue, float shade) {
  // The hue at full strength, then darkened towards a deep tone or lightened towards white.
  const float h = (hue - std::floor(hue)) * 6;
  const float f = h - std::floor(h);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = 1, g = f; break;
    case 1: r = 1 - f, g = 1; break;
    case 2: g = 1, b = f; break;
    case 3: g = 1 - f, b = 1; break;
    case 4: r = f, b = 1; break;
    default: r = 1, b = 1 - f; break;
  }
  const float s = std::clamp(shade, 0.0f, 1.0f);
  if (s < 0.5f) {
    const float k = 0.2f + 0.8f * s / 0.5f;
    return {r * k, g * k, b * k, 1};
  }
  const float w = (s - 0.5f) / 0.5f * 0.75f;
  return {r + (1 - r) * w, g + (1 - g) * w, b + (1 - b) * w, 1};
}

void FreeColour::OnFirstRun() {
  auto hues = Strip(128, &ColourAt, 0.5f, true);
  SetImage(hueBar.get(), hues);
  SetImage(openerIcon.get(), hues);
  PaintShadeBar();
  SetImage(preview.get(), Dot(colour()));
  ShowKept();
}

void FreeColour::PaintShadeBar() { SetImage(shadeBar.get(), Strip(64, &ColourAt, hue_, false)); }

void FreeColour::TogglePanel() {
  if (Node* p = panel.get()) p->SetActive(!p->activeSelf());
}

// Where the pointer is across a bar, 0 at its left end, 1 at its right.
float FreeColour::Across(const Node* bar) const {
  if (!bar) return 0;
  const Rect r = ScreenRectOf(*bar);
  const float x = Input::Get().mousePosition().x;
  return r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0;
}

void FreeColour::PickHue() {
  hue_ = Across(hueBar.get());
  PaintShadeBar();
  Apply();
}

void FreeColour::PickShade() {
  shade_ = Across(shadeBar.get());
  Apply();
}

void FreeColour::Keep() {
  const Mix now{hue_, shade_};
  const Rgba8 shown = ToRgba8(colour());
  std::erase_if(kept_, [&](const Mix& k) { return ToRgba8(ColourAt(k.hue, k.shade)) == shown; });
  kept_.insert(kept_.begin(), now);
  if (kept_.size() > kKept) kept_.resize(kKept);
  ShowKept();
}

void FreeColour::PickKept(int index) {
  if (index < 0 || index >= static_cast<int>(kept_.size())) return;
  hue_ = kept_[static_cast<size_t>(index)].hue;
  shade_ = kept_[static_cast<size_t>(index)].shade;
  PaintShadeBar();
  Apply();
}

// As a colour swatch does: colour mode, the painter on with its brush, the chosen colour shown,
// and the colour laid from now on.
void FreeColour::Apply() {
  ColorAppear* p = painter.get();
  if (!p || !shape) {
    LogWarning("free colour: no lips painter or colour picture to lay it with");
    return;
  }
  if (Node* mode = colourMode.get())
    if (Button* b = mode->GetComponent<Button>(); b && b->interactable) b->Click();
  if (EraserSwitch* e = eraser.get()) e->Off();
  if (Node* r = row.get())
    for (const auto& child : r->children())
      if (Button* b = child->GetComponent<Button>()) b->interactable = true;
  if (Node* brush = p->burshDrag.get()) brush->SetActive(true);
  if (SpriteRenderer* sr = p->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
  p->SetEnabled(true);

  const Color c = colour();
  auto dot = Dot(c);
  SetImage(preview.get(), dot);
  if (Node* s = swatch.get()) {
    if (SpriteRenderer* sr = s->GetComponent<SpriteRenderer>()) sr->sprite = dot;
    if (Node* tip = s->child(0))
      if (SpriteRenderer* sr = tip->GetComponent<SpriteRenderer>()) sr->sprite = dot;
  }

  // The lips picture's shape and shading in the new colour: each texel keeps its brightness
  // against the picture's mean colour.
  std::vector<Rgba8> texels = shape->GetPixels32();
  double sum = 0, n = 0;
  for (const Rgba8& t : texels)
    if (t.a > 0) sum += t.r + t.g + t.b, n += 1;
  const float mean = n > 0 ? static_cast<float>(sum / n) : 382.5f;
  for (Rgba8& t : texels) {
    const float k = mean > 0 ? static_cast<float>(t.r + t.g + t.b) / mean : 1;
    t = ToRgba8({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), t.a / 255.0f});
  }
  if (!source_ || source_->width() != shape->width() || source_->height() != shape->height())
    source_ = Texture::Create(shape->width(), shape->height(), "free colour");
  source_->SetPixels32(texels);
  source_->Apply();
  ColorAppear::ca = p;
  p->glitter = source_;
  p->changeTexture();
}

void FreeColour::ShowKept() {
  Node* list = picked.get();
  if (!list) return;
  for (size_t i = 0; i < list->childCount(); ++i) {
    Node* k = list->child(i);
    const bool has = i < kept_.size();
    k->SetActive(has);
    if (has) SetImage(k, Dot(ColourAt(kept_[i].hue, kept_[i].shade)));
  }
}

}  // namespace lip
