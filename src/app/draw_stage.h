// The drawing of a frame, timed for the frame report: the engine's DrawListBuilder builds the list
// in the render phase and hands it to this stage, which hands it on to the presenter (the front
// end). The stage steps before the builder, so the render phase start it notes is the start of
// the list's building.
#pragma once

#include <chrono>
#include <functional>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"

namespace lip {

class DrawStage : public EngineModule {
 public:
  explicit DrawStage(Engine& engine) : engine_(engine) {}

  std::function<void(const DrawList&)> presenter;

  // Takes the builder's presenter slot; call once, before anything has made the builder.
  void Attach();
  ModuleSlot slot() const override { return ModuleSlot::kDrawTiming; }
  void Step(FramePhase phase) override;

  // Seconds the last frame spent building the list and drawing it.
  double buildSeconds() const { return buildSeconds_; }
  double drawSeconds() const { return drawSeconds_; }

 private:
  void Present(const DrawList& list);

  Engine& engine_;
  std::chrono::steady_clock::time_point renderStart_;
  bool inRender_ = false;
  double buildSeconds_ = 0;
  double drawSeconds_ = 0;
};

}  // namespace lip
