/*
 * Finds the hint hands by walking the node tree from each root, parents before children, and
 * testing which picture a node draws. The fingertip is worked out from the node's screen
 * rectangle, so it follows the hand as it moves and scales.
 */
#include "app/hint_hand.h"

#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace lip {
namespace {

// The hand picture: 96 x 96 texels, its fingertip 15 texels left of and 37 above the centre.
constexpr const char* kHandPicture = "icon_hand";
// As fractions of the rectangle, with v counted upwards. A hand drawn 96 pixels wide and high at
// (100, 200) has its fingertip at (133, 285).
constexpr float kTipU = 0.5f - 15.0f / 96, kTipV = 0.5f + 37.0f / 96;

bool ShowsHand(const Node& node) {
  // An enabled sprite renderer with a sprite decides alone; the image is looked at only without
  // one.
  if (auto* r = node.GetComponent<SpriteRenderer>(); r && r->enabled() && r->sprite)
    return r->sprite->name == kHandPicture;
  if (auto* i = node.GetComponent<Image>(); i && i->enabled()) {
    const auto sprite = i->overrideSprite();
    return sprite && sprite->name == kHandPicture;
  }
  return false;
}

void Collect(const Node& node, std::vector<HintHand>& out) {
  // An inactive node ends the walk for its whole subtree.
  if (!node.activeInHierarchy()) return;
  if (ShowsHand(node)) {
    const Rect r = ScreenRectOf(node);
    if (r.w > 0 && r.h > 0) out.push_back({node.Path(), {r.x + kTipU * r.w, r.y + kTipV * r.h}, r.w});
  }
  for (const auto& child : node.children()) Collect(*child, out);
}

}  // namespace

std::vector<HintHand> ShownHintHands(const Engine& engine) {
  std::vector<HintHand> out;
  for (Node* root : engine.Roots()) Collect(*root, out);
  return out;
}

std::optional<HintHand> ShownHintHand(const Engine& engine) {
  auto hands = ShownHintHands(engine);
  if (hands.empty()) return std::nullopt;
  return hands.back();
}

}  // namespace lip
