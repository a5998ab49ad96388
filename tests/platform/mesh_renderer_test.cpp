// Meshes drawn flat: positions through the node and the camera, texture coordinates kept, and
// whole triangles ordered far to near.
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/core/log.h"

namespace lip {
namespace {

class MeshTest : public DrawTest {
 protected:
  // The renderer gets its mesh from the MeshFilter on the same node, so the two must be added
  // together.
  MeshRenderer* Renderer(std::shared_ptr<Mesh> mesh) {
    Node* n = engine.CreateNode("washable");
    n->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    return n->AddComponent<MeshRenderer>();
  }
};

// Two triangles of a unit square, each at its own depth (larger z is farther from the camera).
std::shared_ptr<Mesh> Square(float firstZ, float secondZ) {
  // The triangles share no vertices, even along their common diagonal, so each can have its own
  // depth. Indices 0 to 2 are the first triangle and 3 to 5 the second.
  return Mesh::Make(
      {{0, 0, firstZ}, {1, 0, firstZ}, {1, 1, firstZ}, {0, 0, secondZ}, {1, 1, secondZ}, {0, 1, secondZ}},
      {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 3, 4, 5});
}

TEST_F(MeshTest, VerticesGoThroughTheNodeAndCameraWithTheirTextureCoordinates) {
  MeshRenderer* r = Renderer(Square(0, 0));
  r->node()->SetPosition({-1, 0, 0});
  r->node()->SetLocalScale({2, 1, 1});
  r->texture = Texture::Create(8, 8, "dirty");
  r->color = {1, 1, 1, 0.5f};
  DrawList list = Draw(*r);
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawKind::kMesh);
  EXPECT_EQ(item.texture, r->texture);
  EXPECT_EQ(list.textures.size(), 1u);
  ASSERT_EQ(item.vertices.size(), 6u);
  // Scale comes before position: corner (0, 0) lands at x -1, or 360 - 100 = 260 px, and corner
  // (1, 1) at 1 * 2 - 1 = 1, or 460 px.
  ExpectNear(item.vertices[0].position, {260, 640});
  ExpectNear(item.vertices[2].position, {460, 740});
  EXPECT_EQ(item.vertices[2].uv, (Vec2{1, 1}));
  EXPECT_EQ(item.vertices[2].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(item.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(MeshTest, TrianglesAreDrawnFarthestFirst) {
  struct Case {
    float firstZ, secondZ;
    std::vector<uint32_t> indices;
  };
  // Whole index triples change places while the vertices stay put. Depths 1 and 2 put the second
  // triangle first, giving 3, 4, 5, 0, 1, 2; equal depths keep the mesh's own order.
  for (const Case& c : {Case{0, 0, {0, 1, 2, 3, 4, 5}}, Case{1, 2, {3, 4, 5, 0, 1, 2}},
                        Case{2, 1, {0, 1, 2, 3, 4, 5}}, Case{-3, 5, {3, 4, 5, 0, 1, 2}}}) {
    SCOPED_TRACE(c.firstZ);
    MeshRenderer* r = Renderer(Square(c.firstZ, c.secondZ));
    DrawList list = Draw(*r);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].indices, c.indices);
  }
}

TEST_F(MeshTest, MissingOrEmptyMeshesDrawNothing) {
  auto noUvs = Mesh::Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, {0, 1, 2});
  DrawList list = Draw(*Renderer(noUvs));
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].vertices[2].uv, (Vec2{0, 0}));  // no texture coordinates given

  // Indices 1 and 2 point past the single vertex, so the triangle must be dropped rather than read
  // out of range.
  EXPECT_TRUE(Draw(*Renderer(Mesh::Make({{0, 0, 0}}, {}, {0, 1, 2}))).items.empty());
  EXPECT_TRUE(Draw(*Renderer(nullptr)).items.empty());
  // This node has no MeshFilter at all, unlike the line above, where the filter holds a null mesh.
  EXPECT_TRUE(Draw(*engine.CreateNode("bare")->AddComponent<MeshRenderer>()).items.empty());
}

}  // namespace
}  // namespace lip
