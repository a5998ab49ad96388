// What a level's swatch shows of the player's pick, beside the palette's own choice: a ring round
// the picked swatch of its row, and the brush's bristles in the swatch's colour.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class SpriteRenderer;

class SwatchMarks : public Component {
 public:
  std::shared_ptr<Texture> colour;     // the swatch's lip-shaped colour picture
  Handle<Node> ring;                   // shown round this swatch while it is the row's pick
  Handle<SpriteRenderer> tip;          // the brush's bristles, shown in the chosen colour
  std::shared_ptr<Sprite> tipPicture;  // the bristles' untinted picture the colour is baked into

  // The bristles' picture (light grey, shaded) in the colour's mean opaque colour.
  static std::shared_ptr<Sprite> TintedTip(const Sprite& tip, const Texture& colour);

  static void Describe(TypeBuilder<SwatchMarks>& t);

  // The swatch rings itself and takes the ring off the other swatches of its row; the bristles take
  // its colour, baked at its first pick.
  void Pick();

 private:
  std::shared_ptr<Sprite> tintedTip_;
};

}  // namespace lip
