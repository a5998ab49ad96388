/*
 * Builds a patch of the face picture, as large as the shape texture, whose alpha drops where the
 * shape is opaque. Rebuild works out which face texels lie under this node, copies them with the
 * shape cut out and shows the result. The late frame step compares the face's current picture with
 * the one last used and rebuilds when they differ; a changed shape or a moved node needs an
 * explicit Rebuild.
 */
#include "paint/skin_cover.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/picture.h"

namespace lip {

namespace {
constexpr float kTexelsPerUnit = 100;
}

void SkinCover::Describe(TypeBuilder<SkinCover>& t) {
  t.Field("face", &SkinCover::face).Field("shape", &SkinCover::shape);
  t.Op("Rebuild", &SkinCover::Rebuild);
}
LIP_COMPONENT(SkinCover);

void SkinCover::OnLateFrame() {
  if (!built_ || PictureOf(face.get()) != builtFrom_) Rebuild();
}

void SkinCover::Show(std::shared_ptr<Sprite> sprite) {
  if (!SetPicture(node(), std::move(sprite)))
    LogWarning("skin cover \"{}\" has no picture to show", node()->Path());
}

void SkinCover::Rebuild() {
  // Set before the early return, so a face without a picture is not rebuilt on each frame.
  built_ = true;
  Node* faceNode = face.get();
  builtFrom_ = PictureOf(faceNode);
  if (!builtFrom_ || !builtFrom_->texture || !shape) {
    // No face chosen yet (or no shape): nothing to lay over the paint.
    Show(nullptr);
    return;
  }
  const Texture& skin = *builtFrom_->texture;
  const int w = shape->width(), h = shape->height();
  // Texel (0, 0) of the cover on the face picture: both are centred on their nodes.
  const Vec3 d = node()->position() - faceNode->position();
  // With d.x 1.5, a skin 1080 wide and a shape 200 wide, x0 is 150 + 540 - 100 = 590. Node scale
  // and rotation play no part.
  const int x0 = static_cast<int>(std::lround(d.x * kTexelsPerUnit + skin.width() / 2.0f - w / 2.0f));
  const int y0 = static_cast<int>(std::lround(d.y * kTexelsPerUnit + skin.height() / 2.0f - h / 2.0f));
  std::vector<Rgba8> texels(static_cast<size_t>(w) * h);
  const auto cut = shape->texels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const int fx = x0 + x, fy = y0 + y;
      if (fx < 0 || fy < 0 || fx >= skin.width() || fy >= skin.height()) continue;
      Rgba8 t = skin.GetPixel32(fx, fy);
      // Alpha 200 becomes 0 under shape alpha 255, 160 under 51, and stays 200 under 0.
      t.a = static_cast<uint8_t>(t.a * (255 - cut[i].a) / 255);
      texels[i] = t;
    }
  }
  Show(Sprite::Create(Texture::FromTexels(w, h, std::move(texels), node()->name() + " (skin)"), {},
                      {0.5f, 0.5f}, kTexelsPerUnit));
}

}  // namespace lip
