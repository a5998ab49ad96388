/*
 * Projects the mesh of the node's MeshFilter to screen pixels and adds it to the frame as one
 * DrawItem. BuildDraw puts each vertex through the node's transform and the camera, sets the
 * projected z aside, sorts whole triangles by it and appends the result to the context's list.
 * Nothing is kept between calls, so projection and sorting are done afresh each time.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace lip {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.BuiltIn();
  DescribeRendererFields(t);
  t.Field("texture", &MeshRenderer::texture).Field("smoothness", &MeshRenderer::smoothness);
}
LIP_COMPONENT(MeshRenderer);

void MeshRenderer::BuildDraw(DrawContext& ctx) {
  if (!ctx.camera || !ctx.list) return;
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
  if (!mesh || mesh->triangleCount() == 0) return;
  const Camera& cam = *ctx.camera;

  DrawItem item;
  item.kind = DrawKind::kMesh;
  item.texture = texture;
  item.color = color;
  item.color.a *= ctx.alpha;
  // Runs parallel to item.vertices, so a triangle's indices pick out both its corners and their
  // depths.
  std::vector<float> depth(mesh->positions().size());
  item.vertices.resize(mesh->positions().size());
  for (size_t i = 0; i < mesh->positions().size(); ++i) {
    Vec3 s = cam.WorldToScreenPoint(node()->TransformPoint(mesh->positions()[i]));
    item.vertices[i].position = s.xy();
    item.vertices[i].uv = mesh->hasUvs() ? mesh->uvs()[i] : Vec2{};
    item.vertices[i].color = item.color;
    depth[i] = s.z;
  }

  // Painter's order: whole triangles by mean depth, farthest first, ties in mesh order (the mesh
  // checked its indices when it was made).
  const std::vector<int>& tris = mesh->triangles();
  size_t count = mesh->triangleCount();
  std::vector<uint32_t> order(count);
  std::vector<float> triDepth(count);
  for (size_t t = 0; t < count; ++t) {
    // The sum sorts like the mean, so no division is needed: depths 1, 2, 6 give 9 and are drawn
    // before 2, 2, 2 with 6.
    triDepth[t] = depth[tris[t * 3]] + depth[tris[t * 3 + 1]] + depth[tris[t * 3 + 2]];
    order[t] = static_cast<uint32_t>(t);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return triDepth[a] > triDepth[b]; });
  item.indices.reserve(order.size() * 3);
  for (uint32_t t : order)
    for (int k = 0; k < 3; ++k) item.indices.push_back(static_cast<uint32_t>(tris[t * 3 + k]));
  if (item.indices.empty()) return;

  // The search keeps a texture from being listed twice when several items share it.
  if (texture &&
      std::find(ctx.list->textures.begin(), ctx.list->textures.end(), texture) == ctx.list->textures.end())
    ctx.list->textures.push_back(texture);
  ctx.list->items.push_back(std::move(item));
}

}  // namespace lip
