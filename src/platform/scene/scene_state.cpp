#include "platform/scene/scene_state.h"

namespace lip {

SceneState& SceneShared() {
  static SceneState state;
  return state;
}

}  // namespace lip
