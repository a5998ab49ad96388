// What the reveal painters share besides the stroke: the mask that hides a node's picture at
// first run, and the two touch tests that decide whether a brush paints.
#pragma once

#include <memory>

#include "paint/reveal_stroke.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class Component;
class Node;

// The painter's own state around its mask, by the painters' names.
struct RevealMask {
  std::shared_ptr<Sprite> originalSprite;          // the picture the node showed
  std::shared_ptr<Texture> originalSpriteTexture;  // its texture: the colour source
  std::shared_ptr<Texture> maskedSpriteTexture;    // the texture now shown
  std::shared_ptr<Sprite> maskedSprite;            // the sprite now shown, over the mask
  Vec2 rectPositionMin;                            // screen point of texel (0, 0), for ScreenToTexel
  Vec2 texelsPerPixel{1, 1};                       // design texels per screen pixel, for ScreenToTexel
  int shownTexels = 0;                             // design texels with alpha > 0
};

// Mask creation: a new RGBA texture of the design's size holding the design with every alpha > 0
// set to 0, a sprite over it with the design's rectangle, pivot (0.5, 0.5) and 100 texels per
// unit, and the mapping's anchor from the node's position on screen. `design` missing gives an
// empty mask (a content error the caller logs). On an interface picture (`onImage`) the texels
// per pixel come from the picture's rectangle on screen, as the level painter measures them.
RevealMask MakeRevealMask(const std::shared_ptr<Sprite>& design, const Node& node, bool onImage = false);

// One stroke of `stamp` centred on the screen point into the mask, then one upload. Nothing
// happens without a mask or a stamp.
void StrokeOnScreen(const RevealMask& m, const Texture* stamp, Vec2 screenPoint, RevealMode mode,
                    bool hardEdge = false);

// Clears the drawing: the colour source's texels with no opacity anywhere, one upload.
void ClearMask(const Texture& source, Texture& mask);

// The brush shows up waiting at rest: the node and its first child active, at `rest`.
void ShowBrushAtRest(Node* brush, Vec3 rest);

// Whether the component's own 2D collider is among those at the world point.
bool OwnColliderAt(const Component& painter, Vec2 world);
// Whether the live 2D colliders of the two nodes have overlapping bounds.
bool ColliderBoundsTouch(const Node* a, const Node* b);

}  // namespace lip
