// "The node's picture": an interface image's sprite, or else a sprite renderer's. Many steps of the
// flow swap pictures without caring which of the two a node draws with.
#pragma once

#include <memory>

#include "platform/render/sprite.h"

namespace lip {

class Node;

// Sets the picture; false when the node has neither kind of renderer (nothing changes).
bool SetPicture(Node* node, std::shared_ptr<Sprite> sprite);
// The node's picture, or nullptr.
std::shared_ptr<Sprite> PictureOf(const Node* node);

}  // namespace lip
