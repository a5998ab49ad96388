// One stroke of a brush stamp into a reveal mask: the inner loop of every masked painter.
//
// For each stamp texel (column by column) with alpha s > 0, the target texel is the ceiling of
// the stamp texel's position on the mask; targets on or outside the mask's edges are skipped, so
// column 0 and row 0 are never painted. Then, by mode:
//   design level:  where the mask is not yet opaque and the design has any alpha there, reveal
//                  the design's colour with opacity M.a + s; count the texel when it reaches 1.
//   free colour:   always lay the colour source's colour with opacity M.a + s.
//   free texture:  copy the source texel (its own alpha) where the source has any alpha.
//   erase:         take s off the opacity of what is painted (never below 0), its colour kept.
// A hard-edged stamp paints only with its texels of full alpha; the softer ones are left out.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

enum class RevealMode { kDesign, kFreeColour, kFreeTexture, kErase };

struct StrokeInput {
  Texture* mask = nullptr;
  const Texture* source = nullptr;  // the design, or the palette's colour source
  const Texture* stamp = nullptr;   // alpha is the stamp's shape and strength
  Vec2 centre;                      // stamp centre in texel coordinates (u, v), unrounded
  RevealMode mode = RevealMode::kDesign;
  bool hardEdge = false;  // only stamp texels of alpha exactly 1 paint
};

struct StrokeResult {
  int newlyOpaque = 0;  // design texels that reached full opacity in this stroke
  bool wrote = false;
};

// The fast stroke: span access, no per-texel conversions; marks the changed rectangle.
StrokeResult RevealStroke(const StrokeInput& in);

// The same stroke written literally, texel by texel through colours; the fast one must match it
// bit for bit. Kept for tests and benchmarks.
StrokeResult RevealStrokeLiteral(const StrokeInput& in);

}  // namespace lip
