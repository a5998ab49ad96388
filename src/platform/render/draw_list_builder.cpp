#include "platform/render/draw_list_builder.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace lip {

void DrawListBuilder::Step(FramePhase phase) {
  if (phase != FramePhase::kRender) return;
  // A frame that ends in loading another scene draws nothing: the screen keeps its last picture of
  // the scene that goes, and the frame's time goes to the loading.
  if (engine_.sceneLoadPending()) return;
  Build();
  if (presenter) presenter(list_);
}

const DrawList& DrawListBuilder::Build() {
  order_.Build(engine_);
  list_.Clear();
  const Camera* cam = order_.camera();
  list_.clearColor = cam ? cam->backgroundColor : Color{0, 0, 0, 1};

  DrawContext ctx;
  ctx.list = &list_;
  ctx.camera = cam;
  const auto& entries = order_.entries();
  for (uint32_t index : order_.order()) {
    const DrawEntry& e = entries[index];
    ctx.screenSpace = e.screenSpace;
    ctx.alpha = e.alpha;
    ctx.worldToScreenScale = e.mapping.scale;
    ctx.worldToScreenOffset = e.mapping.offset;
    ctx.nodeToWorld = e.nodeToWorld;
    const size_t first = list_.items.size();
    e.renderer->BuildDraw(ctx);
    if (e.clip >= 0) {
      const Rect& clip = order_.clipRect(e.clip);
      for (size_t i = first; i < list_.items.size(); ++i) {
        list_.items[i].clipped = true;
        list_.items[i].clip = clip;
      }
    }
  }

  seen_.clear();
  const Texture* last = nullptr;
  for (const DrawItem& item : list_.items) {
    const Texture* t = item.texture.get();
    if (!t || t == last) continue;
    last = t;
    if (seen_.insert(t).second) list_.textures.push_back(item.texture);
  }
  return list_;
}

}  // namespace lip
