// The skin laid back over a free-style layer wherever its paint may not show. A free-style colour
// stroke fills the painted layer's whole rectangle, and the lips, cheeks and lids are not
// rectangles: a cover of the face's own picture, with the layer's shape cut out of it, sits just
// above the layer, so paint shows on the lips (cheeks, lids) and the skin around them stays skin.
// The cover follows the face: it is rebuilt when the face picture changes (the face button).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class SkinCover : public Component {
 public:
  Handle<Node> face;               // the full-screen face picture (sprite or image), 100 texels per unit
  std::shared_ptr<Texture> shape;  // where paint may show: alpha 1 inside, soft at the edge

  static void Describe(TypeBuilder<SkinCover>& t);

  // Rebuilds the cover from the face picture shown now.
  void Rebuild();

 protected:
  void OnFirstRun() override { Rebuild(); }
  void OnLateFrame() override;

 private:
  void Show(std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Sprite> builtFrom_;
  bool built_ = false;
};

}  // namespace lip
