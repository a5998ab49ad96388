/*
 * Turns the mesh of a node's MeshFilter into one DrawItem for the camera's draw list. Positions
 * are projected to screen space here, and their depths are kept aside to sort the triangles far to
 * near before the indices are written. Nothing is added when no triangle can be drawn.
 */
#include "platform/mesh_renderer.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/log.h"

namespace lip {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  DescribeRendererFields(t);
  t.Field("texture", &MeshRenderer::texture).Field("smoothness", &MeshRenderer::smoothness);
}
LIP_COMPONENT(MeshRenderer);

void MeshRenderer::BuildDraw(DrawContext& ctx) {
  if (!ctx.camera || !ctx.list) return;
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
  if (!mesh || mesh->triangles.size() < 3) return;
  const Camera& cam = *ctx.camera;

  DrawItem item;
  item.kind = DrawKind::kMesh;
  item.texture = texture;
  item.color = color;
  // Applied before the vertex loop, because each vertex takes its own copy of item.color.
  item.color.a *= ctx.alpha;
  std::vector<float> depth(mesh->positions.size());
  item.vertices.resize(mesh->positions.size());
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    Vec3 s = cam.WorldToScreenPoint(node()->TransformPoint(mesh->positions[i]));
    item.vertices[i].position = s.xy();
    // A mesh may have fewer uvs than positions; the rest get a default Vec2 instead of a read past
    // the end.
    item.vertices[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2{};
    item.vertices[i].color = item.color;
    depth[i] = s.z;
  }

  // Painter's order: whole triangles by mean depth, farthest first, ties in mesh order. A triangle
  // naming a position the mesh does not have is left out (and said once).
  size_t count = mesh->triangles.size() / 3;
  std::vector<uint32_t> order;
  std::vector<float> triDepth(count);
  order.reserve(count);
  for (size_t t = 0; t < count; ++t) {
    const uint32_t* v = &mesh->triangles[t * 3];
    if (v[0] >= depth.size() || v[1] >= depth.size() || v[2] >= depth.size()) {
      if (!warnedBadMesh_)
        LogWarning("Mesh on \"{}\": triangle {} names a position it does not have", node()->Path(), t);
      warnedBadMesh_ = true;
      continue;
    }
    // The sum sorts the same way as the mean: depths 1, 2, 3 give 6 and are drawn after 3, 3, 3
    // with 9.
    triDepth[t] = depth[v[0]] + depth[v[1]] + depth[v[2]];
    order.push_back(static_cast<uint32_t>(t));
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return triDepth[a] > triDepth[b]; });
  item.indices.reserve(order.size() * 3);
  for (uint32_t t : order)
    for (int k = 0; k < 3; ++k) item.indices.push_back(mesh->triangles[t * 3 + k]);
  if (item.indices.empty()) return;

  // Several items may share a texture, so it is listed once per draw list.
  if (texture &&
      std::find(ctx.list->textures.begin(), ctx.list->textures.end(), texture) == ctx.list->textures.end())
    ctx.list->textures.push_back(texture);
  ctx.list->items.push_back(std::move(item));
}

}  // namespace lip
