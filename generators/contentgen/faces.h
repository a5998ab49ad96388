// The model faces for pictures of other families that show a face (the wipe-off scene's clay mask).
#pragma once

#include "canvas.h"

namespace lip::content {

// The full-screen portrait of face `number` (1 to 8) with its bare lips, as "bg/Faces/<number>".
Canvas FacePortrait(int number);

}  // namespace lip::content
