/*
 * Moves a row's ring to the picked swatch and puts a tinted picture on the bristles' renderer.
 * Pick first hides the rings of the swatches that share its parent node, then shows its own, and
 * only then turns to the tint. TintedTip averages one texture and multiplies the result into a
 * copy of another; tintedTip_ keeps that picture for later picks.
 */
#include "tools/swatch_marks.h"

#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void SwatchMarks::Describe(TypeBuilder<SwatchMarks>& t) {
  t.Field("colour", &SwatchMarks::colour)
      .Field("ring", &SwatchMarks::ring)
      .Field("tip", &SwatchMarks::tip)
      .Field("tipPicture", &SwatchMarks::tipPicture);
  t.Op("Pick", &SwatchMarks::Pick);
}
LIP_COMPONENT(SwatchMarks);

std::shared_ptr<Sprite> SwatchMarks::TintedTip(const Sprite& tip, const Texture& colour) {
  double r = 0, g = 0, b = 0;
  size_t n = 0;
  for (const Rgba8& c : colour.texels()) {
    // Texels under half alpha, such as soft rims, stay out of the mean, so they cannot shift the
    // colour.
    if (c.a < 128) continue;
    r += c.r, g += c.g, b += c.b;
    ++n;
  }
  // With no opaque texel the mean would divide by zero; on null, Pick leaves the bristles' sprite
  // alone.
  if (n == 0 || !tip.texture) return nullptr;
  r /= n, g /= n, b /= n;
  const Texture& from = *tip.texture;
  std::vector<Rgba8> texels(from.texels().begin(), from.texels().end());
  for (Rgba8& c : texels) {
    // The picture's grey carries the shading: white keeps the colour, darker greys shade it.
    const double shade = c.r / 255.0;
    // With a mean red of 200 and a grey of 128, shade is about 0.502 and red becomes 100. Alpha is
    // not touched, so the outline stays.
    c.r = static_cast<uint8_t>(std::lround(r * shade));
    c.g = static_cast<uint8_t>(std::lround(g * shade));
    c.b = static_cast<uint8_t>(std::lround(b * shade));
  }
  auto baked = Texture::FromTexels(from.width(), from.height(), std::move(texels), from.name() + " tinted");
  return Sprite::Create(std::move(baked), tip.rect, tip.pivot, tip.pixelsPerUnit);
}

void SwatchMarks::Pick() {
  if (Node* row = node()->parent()) {
    for (const auto& sibling : row->children()) {
      SwatchMarks* other = sibling->GetComponent<SwatchMarks>();
      if (other && other != this) SetShown(other->ring, false);
    }
  }
  SetShown(ring, true);
  SpriteRenderer* bristles = tip.get();
  // The ring is already shown here, so a swatch without bristles or pictures still gets marked.
  if (!bristles || !tipPicture || !colour) return;
  // Baked once per swatch; every later pick of it only swaps the picture in.
  if (!tintedTip_) tintedTip_ = TintedTip(*tipPicture, *colour);
  if (tintedTip_) bristles->sprite = tintedTip_;
}

}  // namespace lip
