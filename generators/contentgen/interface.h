// Pieces of the interface kit that other families draw their own icons with.
#pragma once

#include <cairo.h>

namespace lip::content {

// The round white badge with a pink rim behind every icon glyph, in a 96 x 96 picture.
void IconBadge(cairo_t* cr);

}  // namespace lip::content
