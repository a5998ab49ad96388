// Settings for a whole interface subtree: a fade (alpha multiplies everything drawn below),
// whether buttons below can be pressed, and whether images below take touches at all.
#pragma once

#include "platform/core/component.h"

namespace lip {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Describe(TypeBuilder<CanvasGroup>& t);
  // Whether every live group at or above the node allows pressing.
  static bool AllowsInteraction(const Node& node);

 protected:
  // Buttons ask AllowsInteraction every frame; with no live group anywhere it answers at once.
  void OnActivate() override { ++liveGroups_; }
  void OnDeactivate() override { --liveGroups_; }

 private:
  static inline int liveGroups_ = 0;
};

// Clips what is drawn below (and the touches that reach it) to this node's on-screen rectangle,
// as the viewport of a scroll view does.
class RectMask : public Component {
 public:
  // The clip stays this far inside the node's rectangle (the node's own units), so contents stop
  // at the visible border of a picture with a shadow or rim around it.
  float padding = 0;
  static void Describe(TypeBuilder<RectMask>& t) { t.BuiltIn().Field("padding", &RectMask::padding); }
};

// Keeps the node's rectangle stretched over its parent's, less the given insets (in the parent's
// units), so a full-screen panel covers the canvas at any aspect ratio.
class StretchToParent : public Component {
 public:
  float left = 0, right = 0, bottom = 0, top = 0;

  static void Describe(TypeBuilder<StretchToParent>& t);
  // Sets the node's size and local position from its parent's rectangle.
  void Apply();

 protected:
  void OnActivate() override { Apply(); }
};

}  // namespace lip
