// 3D colliders and the ray query the washing scene asks: where a nozzle's ray meets a mesh, and
// the texture coordinate there. Plain geometry, no physics engine: the scenes hold a handful of
// colliders and a few thousand triangles, so each collider's bounding box is tested first and the
// triangles of the boxes the ray meets are tried one by one.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace lip {

class Mesh;
class Physics3D;

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Collider;

struct RaycastHit {
  Node* node = nullptr;  // read it now; hold a handle across frames
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;  // facing the ray's origin
  float distance = 0;
  int triangleIndex = -1;            // mesh colliders only
  std::optional<Vec2> textureCoord;  // mesh colliders whose mesh has uvs
  Vec3 barycentric;                  // weights of the triangle's three corners (mesh colliders)
};

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) : Component(other) {}
  // The nearest hit of a ray (unit direction, world units) within maxDistance, if any.
  virtual std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const = 0;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class Physics3D;
  Physics3D* module_ = nullptr;
};

// A box in the node's own units around `center`. As in the common engines, a ray that starts
// inside the box does not hit it.
class BoxCollider : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& t);
  Vec3 center;
  Vec3 size{1, 1, 1};
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

// The triangles of a mesh: its own `sharedMesh` when set, otherwise its node's MeshFilter mesh.
// Triangles are hit from either side.
class MeshCollider : public Collider {
 public:
  static void Describe(TypeBuilder<MeshCollider>& t) { t.BuiltIn(); }
  std::shared_ptr<Mesh> sharedMesh;
  const Mesh* mesh() const;
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

class Physics3D : public EngineModule {
 public:
  explicit Physics3D(Engine&) {}
  ~Physics3D() override;
  // The nearest hit among the live colliders of the current engine. A zero direction hits nothing;
  // an infinite distance is unlimited.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY);
  size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider;
  std::vector<Collider*> colliders_;
};

}  // namespace lip
