// The one lips outline of the game. Every lip-shaped picture (design layers, face sprites, palette
// textures, the bare lips painted into the faces) is drawn from these paths in the coordinates of a
// 360 x 180 lips picture (pixels, y down); other pictures place them with a Cairo transform.
#pragma once

#include "canvas.h"

namespace lip::content {

// Part of the fingerprint of every lip-shaped picture: bump it when the outline or the shading
// below changes.
constexpr const char* kLipsVersion = "lips-2/";

// Key points of the outline, in lips-picture pixels.
struct LipsPoints {
  static constexpr double kLeftX = 16, kRightX = 344, kCornerY = 94;
  static constexpr double kPeakLeftX = 148, kPeakRightX = 212, kPeakY = 24;
  static constexpr double kBowY = 42;  // the dip of the cupid's bow
  static constexpr double kMouthCentreY = 101;
  static constexpr double kBottomY = 166;
};

// The whole lips, as one closed sub-path.
void LipsOutlinePath(cairo_t* cr);
// The upper and the lower lip, split along the mouth line.
void UpperLipPath(cairo_t* cr);
void LowerLipPath(cairo_t* cr);
// The mouth line from the left corner to the right corner (open).
void MouthLinePath(cairo_t* cr);

// The lips as coverage: white, opaque inside, a soft edge of about two pixels inside the outline,
// transparent outside. Size kLipsWidth x kLipsHeight.
const Canvas& LipsMask();

// Keeps what is drawn on `canvas` only inside the lips (multiplies its alpha by the lips mask).
// `canvas` must have the lips picture size.
void KeepInsideLips(const Canvas& canvas);

// Design pictures have clean alpha: opaque paint with antialiased rims. The reveal painter counts
// every texel with any alpha and shows it fully opaque once revealed, so the faint outer fringe of
// a rim (and any stray wash of low alpha) would be counted without showing, then show as a solid
// speck: texels below `kFaintAlpha` become fully transparent.
constexpr int kFaintAlpha = 64;
void DropFaintAlpha(const Canvas& canvas);

// Shaded lips: a base colour with the lower lip a touch lighter, a crease along the mouth line and
// a soft satin highlight, inside the outline. `gloss` scales the highlight (0 for matte).
void ShadedLips(cairo_t* cr, Rgb base, double gloss);

// Glossy shaded lips drawn into another picture: the lips picture's top-left corner at (x, y),
// turned by `angle` radians about it and scaled by `scale`.
void ShadedLipsAt(cairo_t* cr, double x, double y, double scale, Rgb base, double angle = 0);

// The relief alone (corner shadows, mouth crease, sheen, fine lines) over what is drawn, so that a
// pattern or a colour reads as lips; `base` tints the shadows.
void LipsRelief(cairo_t* cr, Rgb base, double gloss);

// The bare lips of a face, in a tone that suits the skin.
Canvas BareLips(Rgb lip_tone);

}  // namespace lip::content
