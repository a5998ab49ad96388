#include "platform/scene/shared_resources.h"
#include "platform/scene/scene_state.h"

namespace lip {

Resources& GetResources() { return SceneShared().resources; }

}  // namespace lip
