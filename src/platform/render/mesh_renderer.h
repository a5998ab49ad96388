// Draws the node's mesh (from its MeshFilter) flat through the main camera: positions go through
// the node's transform and the orthographic camera, depth only decides which triangles are drawn
// over which (farther first).
#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_fields.h"
#include "platform/render/texture.h"

namespace lip {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Texture> texture;  // none: plain colour
  // Kept for content that sets a gloss; flat drawing has no light to show it.
  float smoothness = 0.5f;

  static void Describe(TypeBuilder<MeshRenderer>& t);

  void BuildDraw(DrawContext& ctx) override;
  bool worldSpaceOnly() const override { return true; }

 private:
};

}  // namespace lip
