// The palette items: plain lip colours, glitters, patterns, stickers and gems. The tables are the
// one source of the names that the pictures, palette.json and the level designs use.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace lip::content {

// Fingerprint part of the colour, glitter and pattern textures (design layers reuse them).
constexpr const char* kPaintVersion = "paint-5/";

struct PlainColour {
  const char* name;
  const char* hex;
  const char* label;  // what the player reads on a colour-name tag
};

struct GlitterColour {
  const char* name;
  const char* base;     // the colour under the sparkle
  const char* sparkle;  // the colour of the glints
  const char* label;
};

const std::vector<PlainColour>& PlainColours();
const std::vector<GlitterColour>& GlitterColours();
const std::vector<std::string>& PatternNames();
// Free style's blush and eye shadow colours. Their textures live with the plain colours (the
// palette loads every plain colour from one folder), so their names say what they are.
const std::vector<PlainColour>& BlushColours();
const std::vector<PlainColour>& ShadowColours();
const std::vector<std::string>& StickerNames();  // picture StickerPath(index)
const std::vector<std::string>& DiamondNames();  // picture DiamondPath(index)

// Where the palette's pictures go: each colour, glitter and pattern has a lip texture and a swatch
// icon, "<texture><name>" and "<icon><name>".
struct PaintFolders {
  const char* texture;
  const char* icon;
};
constexpr PaintFolders kPlainFolders = {"GamePlay/nail paints/simple/", "GamePlay/icons/simple/"};
constexpr PaintFolders kGlitterFolders = {"GamePlay/nail paints/Glitter/", "GamePlay/icons/Glitter/"};
constexpr PaintFolders kPatternFolders = {"GamePlay/patterns/", "GamePlay/icons/patterns/"};
inline std::string StickerPath(size_t index) { return "GamePlay/stickers/" + std::to_string(index + 1); }
inline std::string DiamondPath(size_t index) { return "GamePlay/diamonds/" + std::to_string(index + 1); }

const PlainColour* FindPlainColour(const std::string& name);
const GlitterColour* FindGlitterColour(const std::string& name);

// Lip-shaped textures of the lips picture size.
Canvas PlainPaint(const PlainColour& colour);
Canvas GlitterPaint(const GlitterColour& glitter);
Canvas PatternPaint(const std::string& name);

// Where paint may show on a free-style layer: white, opaque inside, soft at the edge. The lips,
// both cheeks (kCheeksWidth x kCheeksHeight) and both upper lids (kLidsWidth x kLidsHeight).
constexpr const char* kShapesFolder = "GamePlay/shapes/";
Canvas CheeksShape();
Canvas LidsShape();
// A colour inside one of those shapes, for the blush and eye shadow painters.
Canvas ShapedPaint(const Canvas& shape, Rgb colour, bool shimmer);

// The holographic sweep of hues from (x0, y0) to (x1, y1); the caller destroys it.
cairo_pattern_t* HoloGradient(double x0, double y0, double x1, double y1);

// Sprinkles glitter grain and glints over what is already drawn inside the lips picture area; the
// same seed gives the same sparkle. `density` 1 is the palette's glitter.
void SprinkleGlitter(const Canvas& canvas, Rgb sparkle, const std::string& seed, double density);

// A faceted gem of the given kind (see DiamondNames) centred at (x, y), about `size` across.
void DrawGem(cairo_t* cr, const std::string& kind, double x, double y, double size);

}  // namespace lip::content
