#include "tools/paint_swatch.h"

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void PaintSwatch::Describe(TypeBuilder<PaintSwatch>& t) {
  t.Field("painter", &PaintSwatch::painter).Field("colour", &PaintSwatch::colour).Field("pattern", &PaintSwatch::pattern);
  t.Op("Choose", &PaintSwatch::Choose);
}
LIP_COMPONENT(PaintSwatch);

void PaintSwatch::Choose() {
  ColorAppear* p = painter.get();
  if (!p) {
    LogWarning("swatch \"{}\" has no painter", node()->Path());
    return;
  }
  if (colour) {
    p->isTexture = false;
    p->glitter = colour;
    p->changeTexture();
  } else if (pattern) {
    SpriteRenderer* r = p->GetComponent<SpriteRenderer>();
    if (!r) return;
    r->sprite = pattern;
    p->isTexture = true;
    if (p->node()->activeInHierarchy()) p->CreateDummyTexture();
  }
}

}  // namespace lip
