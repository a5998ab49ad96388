#include "paint/reveal_mask.h"

#include "paint/texel_mapping.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace lip {

RevealMask MakeRevealMask(const std::shared_ptr<Sprite>& design, const Node& node) {
  RevealMask m;
  if (!design || !design->texture) return m;
  m.originalSprite = design;
  m.originalTexture = design->texture;
  const Texture& source = *m.originalTexture;
  m.mask = Texture::Create(source.width(), source.height(), source.name() + " (mask)");
  std::vector<Rgba8> texels = source.GetPixels32();
  for (Rgba8& t : texels) {
    if (t.a == 0) continue;
    t.a = 0;
    ++m.shownTexels;
  }
  m.mask->SetPixels32(texels);
  m.mask->Apply();
  m.maskSprite = Sprite::Create(m.mask, design->rect, {0.5f, 0.5f}, 100);
  Vec2 s{0, 0};
  if (Camera* cam = Camera::main()) s = cam->WorldToScreenPoint(node.position()).xy();
  m.anchor = RevealAnchor(s, m.mask->width(), m.mask->height(), static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
  return m;
}

bool OwnColliderAt(const Component& painter, Vec2 world) {
  Collider2D* own = painter.GetComponent<Collider2D>();
  if (!own) return false;
  for (Collider2D* c : Physics2D::OverlapPointAll(world))
    if (c == own) return true;
  return false;
}

bool ColliderBoundsTouch(const Node* a, const Node* b) {
  Collider2D* ca = a ? a->GetComponent<Collider2D>() : nullptr;
  Collider2D* cb = b ? b->GetComponent<Collider2D>() : nullptr;
  if (!ca || !cb || !ca->live() || !cb->live()) return false;
  return ca->bounds().Overlaps(cb->bounds());
}

}  // namespace lip
