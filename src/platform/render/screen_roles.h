// What the draw walk and the screen rectangles ask of the components that shape a tree above its
// renderers: a root that lays its nodes out for the screen (a canvas), a fade over a subtree, a
// clip of a subtree and a rule that places a node against its parent. The interface's components
// take these roles, so drawing knows them without knowing the interface.
#pragma once

#include "platform/core/component.h"
#include "platform/render/screen_rect.h"

namespace lip {

class ScreenRoot : public Component {
 public:
  // The outermost root at or above the node (the one that lays out and sorts), or nullptr.
  static ScreenRoot* RootOf(const Node& node);
  bool isRoot() const { return node() && RootOf(*node()) == this; }

  // Places, scales and sizes the root's node for the current screen.
  virtual void Layout() = 0;
  // World to screen for everything drawn below it.
  virtual ScreenMapping mapping() const = 0;
  // Drawn over the whole world, in screen pixels (else sorted among the world's renderers).
  virtual bool drawnAsOverlay() const = 0;
  virtual int drawLayer() const = 0;
  virtual int drawOrderInLayer() const = 0;
};

class SubtreeFade : public Component {
 public:
  // Multiplies the alpha of everything drawn below.
  virtual float fadeAlpha() const = 0;
  // Whether what is below takes touches at all.
  virtual bool fadeBlocksTouches() const = 0;
};

class SubtreeClip : public Component {
 public:
  // How far inside the node's rectangle (its own units) the clip stays.
  virtual float clipInset() const = 0;
};

// A rule that places a node against its parent's rectangle, so a layout made for one screen
// shape holds on another: applied when the node becomes live and before each drawing.
class ParentLayout : public Component {
 public:
  virtual void Apply() = 0;

 protected:
  void OnActivate() override { Apply(); }
};

}  // namespace lip
