// Settings for a whole interface subtree: a fade (alpha multiplies everything drawn below),
// whether buttons below can be pressed, and whether images below take touches at all.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/screen_roles.h"
#include "platform/ui/ui_state.h"

namespace lip {

class CanvasGroup : public SubtreeFade {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Describe(TypeBuilder<CanvasGroup>& t);
  // Whether every live group at or above the node allows pressing.
  static bool AllowsInteraction(const Node& node);
  float fadeAlpha() const override { return alpha; }
  bool fadeBlocksTouches() const override { return blocksRaycasts; }

 protected:
  // Buttons ask AllowsInteraction every frame; with no live group anywhere it answers at once.
  void OnActivate() override { ++UiShared().liveGroups; }
  void OnDeactivate() override { --UiShared().liveGroups; }

 private:
};

// Clips what is drawn below (and the touches that reach it) to this node's on-screen rectangle,
// as the viewport of a scroll view does.
class RectMask : public SubtreeClip {
 public:
  // The clip stays this far inside the node's rectangle (the node's own units), so contents stop
  // at the visible border of a picture with a shadow or rim around it.
  float padding = 0;
  static void Describe(TypeBuilder<RectMask>& t) { t.BuiltIn().Field("padding", &RectMask::padding); }
  float clipInset() const override { return padding; }
};

// Keeps the node's rectangle stretched over its parent's, less the given insets (in the parent's
// units), so a full-screen panel covers the canvas at any aspect ratio.
class StretchToParent : public ParentLayout {
 public:
  float left = 0, right = 0, bottom = 0, top = 0;

  static void Describe(TypeBuilder<StretchToParent>& t);
  // Sets the node's size and local position from its parent's rectangle.
  void Apply() override;
};

// Keeps the node at a point of its parent's rectangle: `anchor` is that point (0..1 on each
// axis, (0.5, 1) the middle of the top edge) and `offset` the node's pivot from it, in the
// parent's units. A top bar anchored to the top stays at the top of a taller screen. With
// `stretchWidth` the node's width also follows the parent's (a bar across a wide screen).
// With `growHeight` the node's height grows by what the parent has beyond `referenceHeight` (a
// panel anchored at the top reaching further down a taller screen), in the parent's units.
// The node is placed when it becomes live and whenever the parent's size or these settings
// change, so a tween or an animation may move it in between.
class AnchorToParent : public ParentLayout {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};
  bool stretchWidth = false;
  bool growHeight = false;
  float referenceHeight = 1280;

  static void Describe(TypeBuilder<AnchorToParent>& t);
  void Apply() override;

 protected:
  void OnActivate() override;

 private:
  struct Placement {
    Vec2 parentSize{-1, -1}, anchor, offset;
    bool stretchWidth = false, growHeight = false;
    float referenceHeight = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement placedFor_;   // what the node was last placed for
  float ownHeight_ = -1;  // the node's height as laid out for the reference, before growing
};

// Keeps the node's height at its laid-out height plus what the parent has beyond
// `referenceHeight`, and leaves its place alone: a panel whose top stays where its parent's
// does reaches further down a taller screen while a carousel moves it from slot to slot. The
// extra is in the parent's units, turned into the node's own by `scale`, the node's scale where
// it shows (0: its scale now), so a panel scaled away and back keeps one height.
class GrowWithParent : public ParentLayout {
 public:
  float referenceHeight = 1280;
  float scale = 0;

  static void Describe(TypeBuilder<GrowWithParent>& t);
  void Apply() override;

 protected:
  void OnActivate() override;

 private:
  float grownFor_ = -1;   // the parent's height the node was last sized for
  float ownHeight_ = -1;  // the node's height as laid out for the reference, before growing
};

}  // namespace lip
