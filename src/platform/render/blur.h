// The background blur of a dialog: while live, what is drawn behind the node's rectangle so far
// is blurred, before the node's own picture goes on top.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/renderer_fields.h"

namespace lip {

// The blur a front end applies to a dialog's background: three box passes each way (about a
// Gaussian of the given radius), each pass the rounded mean of 2 * (radius / 2) + 1 texels with
// the edges clamped, channel by channel over 32-bit texels of four 8-bit channels. `pixels` holds
// w * h texels, rows one after another; `scratch` is reused between calls.
void BoxBlur(std::span<uint32_t> pixels, int w, int h, int radius, std::vector<uint32_t>& scratch);

// The same blur of a large area made at a reduced resolution: `factor` x `factor` blocks averaged,
// blurred with the radius divided by the factor, then stretched back (bilinear). A tenth of the
// work at a factor of 4 for a look the eye does not tell apart; a factor of 1 is BoxBlur itself.
void ReducedBoxBlur(std::span<uint32_t> pixels, int w, int h, int radius, int factor,
                    std::vector<uint32_t>& scratch);
// The factor a screen area of w x h is blurred at: 1 for small areas, else about one per 180
// pixels of the shorter side, at least 2.
int BlurFactorFor(int w, int h);
// How far ReducedBoxBlur at BlurFactorFor's factor spreads a texel over an area of w x h: the
// variance along each axis, in square screen pixels. A blur made another way (on a GPU) matches it.
double BlurSpread(int w, int h, int radius);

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
