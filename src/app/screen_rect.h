// Where a node is on screen, for scripts (touch a node) and state dumps: its interface rectangle
// (size around the pivot) through its transform and the main camera; without a main camera world
// units are screen pixels.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace lip {

Rect NodeScreenRect(const Node& node);

}  // namespace lip
