// The 3D ray query: nearest hit over boxes and meshes, with the texture coordinate on meshes.
#include "platform/physics/physics3d.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/mesh.h"

namespace lip {
namespace {

// These tests build small scenes in an Engine local to each test and check what a ray hits first:
// node, world distance, point, normal, triangle and texture coordinate. Sheet puts the mesh on a
// MeshFilter and leaves the collider's own mesh unset, so its hits depend on the collider finding
// the filter's mesh on the same node. Expected values are worked out by hand from the placement of
// each node. The last tests leave rays aside and check how mesh data is refused, both when built
// directly and when read from a scene field.
Node* Sheet(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh) {
  Node* n = engine.CreateNode(name);
  n->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  n->AddComponent<MeshCollider>();
  return n;
}

TEST(Physics3D, RayOnAMeshGivesTriangleAndInterpolatedTextureCoordinate) {
  Engine engine;
  Node* n = Sheet(engine, "1", Mesh::Grid({4, 2}, 8, 4));
  n->SetPosition({10, 0, 5});
  // The sheet spans 4 by 2 around x = 10, so u = (x - 10) / 4 + 0.5 and v = y / 2 + 0.5. For (8.5,
  // -0.5) that is -0.375 + 0.5 = 0.125 and -0.25 + 0.5 = 0.25.
  struct Case {
    Vec2 at;  // world x, y of a ray along +z
    Vec2 uv;
  } cases[] = {{{10, 0}, {0.5f, 0.5f}}, {{8.5f, -0.5f}, {0.125f, 0.25f}}, {{11.9f, 0.9f}, {0.975f, 0.95f}}};
  for (const auto& c : cases) {
    auto hit = Physics3D::Raycast({{c.at.x, c.at.y, -10}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit) << c.at.x;
    EXPECT_EQ(hit->node, n);
    EXPECT_NEAR(hit->distance, 15, 1e-4f);
    EXPECT_NEAR(hit->point.z, 5, 1e-4f);
    ASSERT_TRUE(hit->textureCoord);
    EXPECT_NEAR(hit->textureCoord->x, c.uv.x, 1e-5f);
    EXPECT_NEAR(hit->textureCoord->y, c.uv.y, 1e-5f);
    // The triangle is the one whose corners hold the point.
    const Mesh& m = *n->GetComponent<MeshFilter>()->mesh;
    // Stops the test here, because the index is used below to subscript the triangle list and a
    // miss value of -1 would read before its start.
    ASSERT_GE(hit->triangleIndex, 0);
    // Mesh positions are in the node's own space, so the world hit point has to be brought there
    // before the two can be compared.
    Vec3 local = n->InverseTransformPoint(hit->point);
    Vec3 rebuilt;
    for (int k = 0; k < 3; ++k) {
      Vec3 corner = m.positions()[m.triangles()[hit->triangleIndex * 3 + k]];
      // The weights x, y and z belong to corners 0, 1 and 2 in the order the triangle lists them;
      // any other pairing would rebuild a different point.
      float w = k == 0 ? hit->barycentric.x : (k == 1 ? hit->barycentric.y : hit->barycentric.z);
      rebuilt = rebuilt + corner * w;
    }
    EXPECT_NEAR(rebuilt.x, local.x, 1e-4f);
    EXPECT_NEAR(rebuilt.y, local.y, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);  // facing the ray
  }
}

TEST(Physics3D, TransformedMeshAndADistanceInWorldUnits) {
  Engine engine;
  Node* n = Sheet(engine, "1", Mesh::Quad({1, 1}));
  // Scaled and tilted about y: the sheet leans, so the ray meets it off its centre plane.
  n->SetLocalScale({4, 2, 1});
  n->SetLocalRotation(Quat::AxisAngle({0, 1, 0}, 30));
  auto hit = Physics3D::Raycast({{1, 0.5f, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  // Along the tilted sheet x_local * 4 * cos(30) = 1; z = -x_local * 4 * sin(30).
  float xl = 1 / (4 * std::cos(kPi / 6));
  // With xl = 1 / (4 * 0.866) = 0.2887, the ray meets the sheet at z = -0.577, and the distance
  // from z = -10 is 9.423. A distance left in the node's scaled space would not match.
  EXPECT_NEAR(hit->point.z, -xl * 4 * std::sin(kPi / 6), 1e-4f);
  EXPECT_NEAR(hit->distance, 10 + hit->point.z, 1e-4f);
  EXPECT_NEAR(hit->textureCoord->x, xl + 0.5f, 1e-4f);
  // The height is scaled by 2, so y = 0.5 is 0.25 in the sheet's space and v = 0.25 + 0.5.
  EXPECT_NEAR(hit->textureCoord->y, 0.75f, 1e-4f);
}

TEST(Physics3D, NearestOfSeveralAndBoxesHaveNoTextureCoordinate) {
  Engine engine;
  Node* far = Sheet(engine, "far", Mesh::Quad({2, 2}));
  far->SetPosition({0, 0, 3});
  Node* box = engine.CreateNode("Collider");
  auto* bc = box->AddComponent<BoxCollider>();
  // Turned by 45 degrees, the long side reaches from (-0.5, -0.5) to (0.5, 0.5) and is only 0.05
  // thick to either side. The points (0.4, 0.4) and (0.4, -0.4) are equally far from the centre,
  // yet only the first lies on the box, which shows that rotation is honoured.
  bc->size = {1.41421f, 0.1f, 1};
  box->SetPosition({0, 0, 1});
  box->SetLocalEulerAngles({0, 0, 45});

  auto hit = Physics3D::Raycast({{0, 0, -5}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, box);
  // The box is 1 deep around z = 1, so its front face is at z = 0.5, which is 5.5 from the origin
  // at z = -5.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);
  EXPECT_FALSE(hit->textureCoord);
  EXPECT_EQ(hit->triangleIndex, -1);
  EXPECT_NEAR(hit->normal.z, -1, 1e-5f);

  struct Case {
    Ray ray;
    float maxDistance;
    const char* expect;  // node name or "" for none
  } cases[] = {
      {{{0, 0, -5}, {0, 0, 1}}, 5.4f, ""},               // the box is beyond reach
      {{{0.4f, -0.4f, -5}, {0, 0, 1}}, 100, "far"},      // beside the thin box's long axis
      {{{0.4f, 0.4f, -5}, {0, 0, 1}}, 100, "Collider"},  // along it
      {{{0, 0, -5}, {0, 0, -1}}, 100, ""},               // pointing away
      {{{0, 0, -5}, {0, 0, 0}}, 100, ""},                // no direction
      {{{0, 0, 1}, {0, 0, 1}}, 100, "far"},              // from inside the box: only what is beyond
  };
  for (const auto& c : cases) {
    auto h = Physics3D::Raycast(c.ray, c.maxDistance);
    EXPECT_EQ(h ? h->node->name() : "", c.expect) << c.ray.origin.x << "," << c.ray.origin.y;
  }

  // An inactive node no longer blocks rays, so the same ray now reaches the sheet behind it.
  box->SetActive(false);
  EXPECT_EQ(Physics3D::Raycast({{0, 0, -5}, {0, 0, 1}})->node, far);
}

TEST(Physics3D, MeshWithoutUvsOrWithoutMeshAtAll) {
  Engine engine;
  Node* bare = engine.CreateNode("bare");
  bare->AddComponent<MeshCollider>();  // no mesh: never hit, no crash
  Node* n = engine.CreateNode("n");
  auto* mc = n->AddComponent<MeshCollider>();
  // Here the mesh is set on the collider itself, with no MeshFilter on the node. An empty uv list
  // is valid and just leaves the hit without a texture coordinate.
  mc->sharedMesh = Mesh::Make({{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}}, {}, {0, 1, 2});
  auto hit = Physics3D::Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, n);
  EXPECT_FALSE(hit->textureCoord);
  EXPECT_EQ(hit->triangleIndex, 0);
}

TEST(Mesh, BadDataIsRefusedWithAReason) {
  std::string why;
  struct Case {
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    const char* reason;
  } cases[] = {
      {{}, {0, 1}, "multiple of three"},
      {{{0, 0}}, {0, 1, 2}, "one uv per position"},
      {{}, {0, 1, 3}, "index 3"},
  };
  for (const auto& c : cases) {
    // Keeps the reason of an earlier case from satisfying the search in a later one.
    why.clear();
    auto m = Mesh::Make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, c.uvs, c.triangles, &why);
    // Refused data yields a mesh without triangles, not a null pointer, so the result can be
    // dereferenced. Index 3 is the first one out of range for three positions.
    EXPECT_EQ(m->triangleCount(), 0u);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(MeshFilter, ReadsAnInlineMeshFromASceneField) {
  const ComponentType& type = TypeOf<MeshFilter>();
  const FieldInfo* field = type.FindField("mesh");
  ASSERT_NE(field, nullptr);
  // An inline mesh refers to no node or asset, so reading must succeed with a context that
  // resolves nothing.
  struct NoFiles : FieldContext {
    Node* ResolveNode(std::string_view) override { return nullptr; }
    std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
    std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }
  } ctx;
  MeshFilter f;
  std::string err;
  auto good = nlohmann::json::parse(R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "uvs": [[0,0],[1,0],[0,1]],
                                        "triangles": [0,1,2]})");
  ASSERT_TRUE(field->read(f, good, ctx, &err)) << err;
  EXPECT_EQ(f.mesh->triangleCount(), 1u);
  // The bounds are taken per axis: x = 1 and y = 1 come from different corners, and no corner lies
  // at (1, 1, 0).
  EXPECT_EQ(f.mesh->boundsMax(), (Vec3{1, 1, 0}));
  // The position has two numbers where three are needed.
  auto bad = nlohmann::json::parse(R"({"positions": [[0,0]], "triangles": [0,0,0]})");
  EXPECT_FALSE(field->read(f, bad, ctx, &err));
  EXPECT_NE(err.find("bad mesh data"), std::string::npos) << err;
  EXPECT_EQ(f.mesh->triangleCount(), 1u);  // the old mesh stays
}

}  // namespace
}  // namespace lip
