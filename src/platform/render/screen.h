// The size of the screen (or window's drawable area) in pixels, set by the front end.
#pragma once

#include "platform/core/math.h"

namespace lip {

struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
};

}  // namespace lip
