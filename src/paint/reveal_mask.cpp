#include "paint/reveal_mask.h"

#include "paint/texel_mapping.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/screen_rect.h"

namespace lip {

RevealMask MakeRevealMask(const std::shared_ptr<Sprite>& design, const Node& node, bool onImage) {
  RevealMask m;
  if (!design || !design->texture) return m;
  m.originalSprite = design;
  m.originalSpriteTexture = design->texture;
  const Texture& source = *m.originalSpriteTexture;
  m.maskedSpriteTexture = Texture::Create(source.width(), source.height(), source.name() + " (mask)");
  std::vector<Rgba8> texels = source.GetPixels32();
  for (Rgba8& t : texels) {
    if (t.a == 0) continue;
    t.a = 0;
    ++m.shownTexels;
  }
  m.maskedSpriteTexture->SetPixels32(texels);
  m.maskedSpriteTexture->Apply();
  m.maskedSprite = Sprite::Create(m.maskedSpriteTexture, design->rect, {0.5f, 0.5f}, 100);
  // The picture's middle on screen: an interface picture's rectangle, or the node seen through the
  // camera.
  Vec2 s{0, 0};
  if (onImage) {
    const Rect r = ScreenRectOf(node);
    s = {r.x + r.w / 2, r.y + r.h / 2};
  } else if (Camera* cam = Camera::main()) {
    s = cam->WorldToScreenPoint(node.position()).xy();
  }
  m.texelsPerPixel = TexelsPerPixel(node, *m.maskedSprite, onImage);
  m.rectPositionMin = RevealAnchor(s, m.maskedSpriteTexture->width(), m.maskedSpriteTexture->height(),
                                   Screen::size(), m.texelsPerPixel);
  return m;
}

void StrokeOnScreen(const RevealMask& m, const Texture* stamp, Vec2 screenPoint, RevealMode mode,
                    bool hardEdge) {
  if (!m.maskedSpriteTexture || !m.originalSpriteTexture || !stamp) return;
  StrokeInput in;
  in.mask = m.maskedSpriteTexture.get();
  in.source = m.originalSpriteTexture.get();
  in.stamp = stamp;
  in.centre =
      ScreenToTexel(screenPoint, m.rectPositionMin, static_cast<float>(Screen::width()), m.texelsPerPixel);
  in.mode = mode;
  in.hardEdge = hardEdge;
  RevealStroke(in);
  m.maskedSpriteTexture->Apply();
}

void ClearMask(const Texture& source, Texture& mask) {
  std::vector<Rgba8> texels = source.GetPixels32();
  for (Rgba8& t : texels) t.a = 0;
  mask.SetPixels32(texels);
  mask.Apply();
}

void ShowBrushAtRest(Node* brush, Vec3 rest) {
  if (!brush) return;
  brush->SetActive(true);
  if (Node* waiting = brush->child(0)) waiting->SetActive(true);
  brush->SetPosition(rest);
}

bool OwnColliderAt(const Component& painter, Vec2 world) {
  Collider2D* own = painter.GetComponent<Collider2D>();
  // Compares against all colliders at the point, so another one lying over the painter does not
  // hide it.
  if (!own) return false;
  for (Collider2D* c : Physics2D::OverlapPointAll(world))
    if (c == own) return true;
  return false;
}

bool ColliderBoundsTouch(const Node* a, const Node* b) {
  Collider2D* ca = a ? a->GetComponent<Collider2D>() : nullptr;
  Collider2D* cb = b ? b->GetComponent<Collider2D>() : nullptr;
  // A null node or a missing collider counts as not touching, so a true result also tells the
  // caller that both nodes exist.
  if (!ca || !cb || !ca->live() || !cb->live()) return false;
  return ca->bounds().Overlaps(cb->bounds());
}

}  // namespace lip
