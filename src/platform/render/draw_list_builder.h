// Builds the frame's draw list in the render phase: the main camera's clear colour, the world's
// renderers and the canvases in the order of DrawOrder, and the textures drawn (each once, so the
// front end uploads their changed rectangles once). The front end sets `presenter` to receive
// every list; the last list stays readable for tests and captures.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_order.h"
#include "platform/render/flat_layer.h"

namespace lip {

class Renderer;

class DrawListBuilder : public EngineModule {
 public:
  explicit DrawListBuilder(Engine& engine) : engine_(engine) {}
  ModuleSlot slot() const override { return ModuleSlot::kDrawing; }
  void Step(FramePhase phase) override;

  std::function<void(const DrawList&)> presenter;

  // Builds the list of the scene as it is now (the render phase calls this).
  const DrawList& Build();
  // The last list again with only the renderers `keep` keeps, in the same order and places (a
  // photo of part of the screen); renderers destroyed since are left out.
  void BuildOf(const std::function<bool(const Renderer&)>& keep, DrawList& out) const;
  const DrawList& lastList() const { return list_; }
  // The walk behind the last list (its renderer pointers are valid only in that frame).
  const DrawOrder& order() const { return order_; }

  static DrawListBuilder& Get() { return Engine::Current().Module<DrawListBuilder>(); }

 private:
  // `spans`, when given, gets the items each renderer added.
  void Append(DrawList& out, const std::function<bool(const Renderer&)>* keep,
              std::vector<DrawnSpan>* spans) const;
  static void ListTextures(DrawList& out, std::unordered_set<const Texture*>& seen);

  Engine& engine_;
  DrawOrder order_;
  DrawList list_;
  std::unordered_set<const Texture*> seen_;
  std::vector<DrawnSpan> spans_;
  FlatLayerMarks flat_;
};

}  // namespace lip
