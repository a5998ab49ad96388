// The resources by path the whole program shares: the scenes, the animations and the game load
// their pictures, sounds and texts through it. The front end points it at the content folder.
#pragma once

#include "platform/scene/resources.h"

namespace lip {

Resources& GetResources();

}  // namespace lip
