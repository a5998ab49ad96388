// The drawing of a frame, inside the engine's render phase: the frame's DrawList is built, then
// handed to the presenter (the front end), each timed apart for the frame report. Until the
// interface layer's own list builder is in the engine, the list is built here from the live
// renderers in tree order, with the main camera's background as the clear colour.
#pragma once

#include <functional>

#include "platform/draw_list.h"
#include "platform/engine.h"

namespace lip {

class DrawStage : public EngineModule {
 public:
  explicit DrawStage(Engine& engine) : engine_(engine) {}

  std::function<void(const DrawList&)> presenter;

  void Step(FramePhase phase) override;

  const DrawList& lastList() const { return list_; }
  // Seconds the last frame spent building the list and drawing it.
  double buildSeconds() const { return buildSeconds_; }
  double drawSeconds() const { return drawSeconds_; }

 private:
  void Build();

  Engine& engine_;
  DrawList list_;
  double buildSeconds_ = 0;
  double drawSeconds_ = 0;
};

}  // namespace lip
