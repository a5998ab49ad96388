#include "app/draw_stage.h"

#include <chrono>

#include "platform/camera.h"
#include "platform/renderer.h"

namespace lip {
namespace {

void Walk(const Node& node, DrawContext& ctx) {
  if (!node.activeInHierarchy()) return;
  for (const auto& c : node.components())
    if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->live()) r->BuildDraw(ctx);
  for (const auto& child : node.children()) Walk(*child, ctx);
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void DrawStage::Build() {
  list_.Clear();
  const Camera* camera = Camera::main();
  if (camera) list_.clearColor = camera->backgroundColor;
  DrawContext ctx;
  ctx.list = &list_;
  ctx.camera = camera;
  for (Node* root : engine_.Roots()) Walk(*root, ctx);
}

void DrawStage::Step(FramePhase phase) {
  if (phase != FramePhase::kRender) return;
  auto start = std::chrono::steady_clock::now();
  Build();
  buildSeconds_ = Since(start);
  start = std::chrono::steady_clock::now();
  if (presenter) presenter(list_);
  drawSeconds_ = Since(start);
}

}  // namespace lip
