/*
 * Turns a press on a swatch into the painter's next colour or pattern. Choose stops early if the
 * painter is gone; otherwise it moves the ring and feeds the painter, and a colour also dyes the
 * bristles with a picture that TintedTip bakes and the swatch keeps.
 */
#include "tools/paint_swatch.h"

#include <cmath>

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void PaintSwatch::Describe(TypeBuilder<PaintSwatch>& t) {
  t.Field("painter", &PaintSwatch::painter).Field("colour", &PaintSwatch::colour).Field("pattern", &PaintSwatch::pattern)
      .Field("ring", &PaintSwatch::ring)
      .Field("tip", &PaintSwatch::tip)
      .Field("tipPicture", &PaintSwatch::tipPicture);
  t.Op("Choose", &PaintSwatch::Choose);
}
LIP_COMPONENT(PaintSwatch);

std::shared_ptr<Sprite> PaintSwatch::TintedTip(const Sprite& tip, const Texture& colour) {
  double r = 0, g = 0, b = 0;
  size_t n = 0;
  for (const Rgba8& c : colour.texels()) {
    // Texels under half opacity are left out, so soft edges and clear surroundings do not pull the
    // mean.
    if (c.a < 128) continue;
    r += c.r, g += c.g, b += c.b;
    ++n;
  }
  // Without an opaque texel there is no mean to take. On null, Choose leaves the bristles as they
  // are and tries again at the next press.
  if (n == 0 || !tip.texture) return nullptr;
  r /= n, g /= n, b /= n;
  const Texture& from = *tip.texture;
  std::vector<Rgba8> texels(from.texels().begin(), from.texels().end());
  for (Rgba8& c : texels) {
    // The picture's grey carries the shading: white keeps the colour, darker greys shade it.
    const double shade = c.r / 255.0;
    // The shade was read from red before red is overwritten here; alpha stays. A mean red of 200
    // under grey 128 gives 200 * 128 / 255, rounded to 100.
    c.r = static_cast<uint8_t>(std::lround(r * shade));
    c.g = static_cast<uint8_t>(std::lround(g * shade));
    c.b = static_cast<uint8_t>(std::lround(b * shade));
  }
  auto baked = Texture::FromTexels(from.width(), from.height(), std::move(texels), from.name() + " tinted");
  return Sprite::Create(std::move(baked), tip.rect, tip.pivot, tip.pixelsPerUnit);
}

void PaintSwatch::MarkPicked() {
  if (Node* row = node()->parent()) {
    for (const auto& sibling : row->children()) {
      PaintSwatch* other = sibling->GetComponent<PaintSwatch>();
      if (other && other != this && other->ring.get()) other->ring->SetActive(false);
    }
  }
  // Lit last, so a ring node shared with a sibling still ends up shown.
  if (Node* r = ring.get()) r->SetActive(true);
}

void PaintSwatch::Choose() {
  ColorAppear* p = painter.get();
  if (!p) {
    LogWarning("swatch \"{}\" has no painter", node()->Path());
    return;
  }
  MarkPicked();
  // With both pictures set the colour wins; with neither, only the ring moves.
  if (colour) {
    p->isTexture = false;
    p->glitter = colour;
    p->changeTexture();
    SpriteRenderer* bristles = tip.get();
    if (bristles && tipPicture) {
      // Baked once per swatch; every later choice of it only swaps the picture in.
      if (!tintedTip_) tintedTip_ = TintedTip(*tipPicture, *colour);
      if (tintedTip_) bristles->sprite = tintedTip_;
    }
  } else if (pattern) {
    SpriteRenderer* r = p->GetComponent<SpriteRenderer>();
    if (!r) return;
    r->sprite = pattern;
    p->isTexture = true;
    if (p->node()->activeInHierarchy()) p->CreateDummyTexture();
  }
}

}  // namespace lip
