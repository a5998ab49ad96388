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
  spans_.clear();
  Append(list_, nullptr, &spans_);
  flat_.Mark(list_, spans_);
  ListTextures(list_, seen_);
  return list_;
}

void DrawListBuilder::BuildOf(const std::function<bool(const Renderer&)>& keep, DrawList& out) const {
  out.Clear();
  out.clearColor = list_.clearColor;
  // A part of the screen is drawn item by item: none of it is marked as a flattened layer.
  Append(out, &keep, nullptr);
  std::unordered_set<const Texture*> seen;
  ListTextures(out, seen);
}

void DrawListBuilder::Append(DrawList& out, const std::function<bool(const Renderer&)>* keep,
                             std::vector<DrawnSpan>* spans) const {
  DrawContext ctx;
  ctx.list = &out;
  ctx.camera = order_.camera();
  const auto& entries = order_.entries();
  for (uint32_t index : order_.order()) {
    const DrawEntry& e = entries[index];
    if (keep && (!e.ref.get() || !(*keep)(*e.renderer))) continue;
    ctx.screenSpace = e.screenSpace;
    ctx.alpha = e.alpha;
    ctx.worldToScreenScale = e.mapping.scale;
    ctx.worldToScreenOffset = e.mapping.offset;
    ctx.nodeToWorld = e.nodeToWorld;
    const size_t first = out.items.size();
    e.renderer->BuildDraw(ctx);
    if (spans) spans->push_back({first, out.items.size(), e.renderer->id(), e.flat});
    if (e.clip >= 0) {
      const Rect& clip = order_.clipRect(e.clip);
      for (size_t i = first; i < out.items.size(); ++i) {
        out.items[i].clipped = true;
        out.items[i].clip = clip;
      }
    }
  }
}

void DrawListBuilder::ListTextures(DrawList& out, std::unordered_set<const Texture*>& seen) {
  seen.clear();
  const Texture* last = nullptr;
  for (const DrawItem& item : out.items) {
    const Texture* t = item.texture.get();
    if (!t || t == last) continue;
    last = t;
    if (seen.insert(t).second) out.textures.push_back(item.texture);
  }
}

}  // namespace lip
