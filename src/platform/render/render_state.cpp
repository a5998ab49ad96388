#include "platform/render/render_state.h"

namespace lip {

RenderState& RenderShared() {
  static RenderState state;
  return state;
}

}  // namespace lip
