// A plain swatch button of the free-style painting board: a colour or a pattern handed to the lips
// painter. It stands in for the full palette (glitters, stickers, locked items) on boards that
// only need a few choices.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class ColorAppear;
class SpriteRenderer;

class PaintSwatch : public Component {
 public:
  Handle<ColorAppear> painter;     // the lips painter this swatch feeds
  std::shared_ptr<Texture> colour;  // lip-shaped colour picture, the size of the painted layer
  std::shared_ptr<Sprite> pattern;  // or a pattern picture of the same size
  Handle<Node> ring;                // optional: shown round this swatch while it is the row's pick
  Handle<SpriteRenderer> tip;       // optional: the brush's bristles, shown in the chosen colour
  std::shared_ptr<Sprite> tipPicture;  // the bristles' untinted picture the colour is baked into

  // The bristles' picture (light grey, shaded) in the colour's mean opaque colour.
  static std::shared_ptr<Sprite> TintedTip(const Sprite& tip, const Texture& colour);

  static void Describe(TypeBuilder<PaintSwatch>& t);

  // The swatch rings itself and takes the ring off the other swatches of its row.
  // A colour becomes the painter's colour source (painted texels keep theirs); a pattern goes on
  // the painted node under a fresh transparent mask and is revealed as it is.
  void Choose();

 private:
  void MarkPicked();
  std::shared_ptr<Sprite> tintedTip_;  // baked at this swatch's first choice
};

}  // namespace lip
