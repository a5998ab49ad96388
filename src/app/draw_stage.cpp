/*
 * Splits a frame's drawing time in two: Step marks the start of the render phase, and Present ends
 * the build time there, then times the presenter.
 */
#include "app/draw_stage.h"

#include "platform/core/log.h"
#include "platform/render/draw_list_builder.h"

namespace lip {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void DrawStage::Attach() {
  engine_.Module<DrawListBuilder>().presenter = [this](const DrawList& list) { Present(list); };
}

void DrawStage::Step(FramePhase phase) {
  if (phase == FramePhase::kRender) {
    renderStart_ = std::chrono::steady_clock::now();
    inRender_ = true;
    buildSeconds_ = drawSeconds_ = 0;  // a frame that draws nothing
  } else if (phase == FramePhase::kAfterFrame) {
    inRender_ = false;
  }
}

void DrawStage::Present(const DrawList& list) {
  // Only the first list of a render phase gets a build time; a later one gets 0, because
  // renderStart_ no longer marks its beginning.
  buildSeconds_ = inRender_ ? Since(renderStart_) : 0;
  inRender_ = false;
  const auto start = std::chrono::steady_clock::now();
  if (presenter) presenter(list);
  drawSeconds_ = Since(start);
}

}  // namespace lip
