// The background blur of a dialog: while live, what is drawn behind the node's rectangle so far
// is blurred, before the node's own picture goes on top.
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/renderer_fields.h"

namespace lip {

class BlurEffect : public Renderer {
 public:
  float strength = 8;  // blur radius in screen pixels

  static void Describe(TypeBuilder<BlurEffect>& t);

  // The node's rectangle on the screen (the bounds of its four corners), in pixels.
  Rect ScreenRect(const DrawContext& ctx) const;

  void BuildDraw(DrawContext& ctx) override;
  bool drawsBeforeNode() const override { return true; }
};

}  // namespace lip
