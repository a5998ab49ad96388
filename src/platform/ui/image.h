// An interface picture: the node's rectangle showing a sprite (or a plain colour without one),
// optionally filled only in part (a completion bar, a countdown ring), and, when raycastTarget
// is on, the thing that takes touches for the buttons and drag handlers at or above it.
#pragma once

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace lip {

enum class ImageType { kSimple, kFilled };

// How far past its rectangle a picture takes touches, side by side (node units; below nothing).
struct RaycastPadding {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Image : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::kSimple;
  FillMethod fillMethod = FillMethod::kRadial360;
  int fillOrigin = 0;  // see DrawItem::fillOrigin
  bool fillClockwise = true;
  bool raycastTarget = true;
  // How far past its rectangle the picture takes touches: a small icon keeps its look and still
  // gets a finger-sized place to press. Scenes give [x, y] (both sides alike) or [left, bottom,
  // right, top] (an icon at the screen's edge grows inward).
  RaycastPadding raycastPadding;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, keeping the pivot point
  bool greyscale = false;       // the look of an item that cannot be had yet

  static void Describe(TypeBuilder<Image>& t);
  bool takesTouches() const override { return true; }

  // The picture shown instead of `sprite` while set; reading it gives `sprite` when none is set.
  std::shared_ptr<Sprite> overrideSprite() const { return override_ ? override_ : sprite; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }

  // Kept within 0..1 (anything else, NaN included, is brought to the nearest end); only filled
  // images draw differently for it.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // What a button puts on top for its state (pressed, disabled): a tint over `color` and a
  // picture that replaces the shown one. Scripts use `color` and the sprites.
  Color stateTint{1, 1, 1, 1};
  std::shared_ptr<Sprite> stateSprite;
  // The chosen one of a row (a picked swatch, the open tab, the active mode): drawn lifted, a
  // little larger over a soft shadow, in its full colours, with `stateRing` (if any) round it.
  bool stateSelected = false;
  std::shared_ptr<Sprite> stateRing;

  // The sprite drawn now.
  std::shared_ptr<Sprite> shownSprite() const { return stateSprite ? stateSprite : overrideSprite(); }
  // The drawn rectangle in the node's units (preserveAspect shrinks the node's rectangle).
  Rect drawnRect() const;
  // Where it takes touches, in the node's units: its rectangle and the padding round it.
  Rect pressableRect() const;

  void BuildDraw(DrawContext& ctx) override;

 private:
  std::shared_ptr<Sprite> override_;
  float fillAmount_ = 1;
};

}  // namespace lip
