/*
 * Reads and swaps a node's sprite, trying the Image first and the SpriteRenderer second, so a node
 * with both has its Image changed.
 */
#include "platform/ui/picture.h"

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace lip {

bool SetPicture(Node* node, std::shared_ptr<Sprite> sprite) {
  if (!node) return false;
  if (Image* image = node->GetComponent<Image>()) {
    image->sprite = std::move(sprite);
    return true;
  }
  if (SpriteRenderer* renderer = node->GetComponent<SpriteRenderer>()) {
    renderer->sprite = std::move(sprite);
    return true;
  }
  return false;
}

std::shared_ptr<Sprite> PictureOf(const Node* node) {
  if (!node) return nullptr;
  // This is the base sprite, even while an override or state sprite is the one being drawn.
  if (Image* image = node->GetComponent<Image>()) return image->sprite;
  if (SpriteRenderer* renderer = node->GetComponent<SpriteRenderer>()) return renderer->sprite;
  return nullptr;
}

}  // namespace lip
