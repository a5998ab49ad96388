// The program's icon: the logo's glossy lips on a rounded pink tile, at the sizes desktops ask for.
#include <string>
#include <vector>

#include "canvas.h"
#include "geometry.h"
#include "lips.h"
#include "recipe.h"

namespace lip::content {
namespace {

Canvas Icon(int size) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double s = size / 256.0;
  RoundedRect(cr, 8 * s, 8 * s, 240 * s, 240 * s, 52 * s);
  FillWith(cr, LinearGradient(0, 0, 0, size, Hex("#ffc2da"), Hex("#d76bd0")));
  SoftGlow(cr, 128 * s, 100 * s, 110 * s, Hex("#ffffff"), 0.55);
  const double lipsScale = 208.0 * s / geometry::kLipsWidth;
  ShadedLipsAt(cr, 24 * s, 128 * s - geometry::kLipsHeight * lipsScale / 2, lipsScale, Hex("#e3264f"));
  return c;
}

}  // namespace

std::vector<Recipe> IconRecipes() {
  std::vector<Recipe> out;
  for (int size : kIconSizes)
    out.push_back(PictureRecipe("icons/lipstudio-" + std::to_string(size), "icon v1 " + std::to_string(size),
                                [size] { return Icon(size); }));
  return out;
}

}  // namespace lip::content
