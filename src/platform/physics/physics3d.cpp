/*
 * Answers ray queries against the live 3D colliders by plain geometry. Colliders enter the
 * module's list when activated and leave it when deactivated; the list holds raw pointers, so it
 * and each collider's back pointer must change together. A raycast makes the direction unit length
 * and asks each listed collider in turn, passing the best distance so far as the limit. Each
 * collider moves the ray into its node's units, tests a box there, and for meshes then the
 * triangles, while the ray parameter remains a world distance throughout.
 */
#include "platform/physics/physics3d.h"

#include <algorithm>
#include <limits>

#include "platform/render/mesh.h"

namespace lip {
namespace {

// A zero vector comes back as zero instead of dividing by zero; Raycast relies on this to reject a
// zero direction.
Vec3 Normalized(Vec3 v) {
  float len = Length(v);
  return len > 0 ? v * (1 / len) : Vec3{};
}

// The ray in the node's own units. The map from world to local is affine, so a point at ray
// parameter t in the world is at the same t in local units: distances stay in world units.
Ray ToLocal(const Node& n, const Ray& ray) {
  Vec3 o = n.InverseTransformPoint(ray.origin);
  // The local direction must not be renormalized. On a node scaled by 2, a unit world direction
  // becomes 0.5 long, so t = 4 covers 2 local units, which are still 4 world units.
  return {o, n.InverseTransformPoint(ray.origin + ray.direction) - o};
}

// Entry and exit parameters of a ray through an axis-aligned box, with the axis of entry.
bool Slabs(const Ray& r, Vec3 lo, Vec3 hi, float& tEnter, float& tExit, int& axis) {
  tEnter = -std::numeric_limits<float>::infinity();
  tExit = std::numeric_limits<float>::infinity();
  axis = -1;
  const float o[3] = {r.origin.x, r.origin.y, r.origin.z};
  const float d[3] = {r.direction.x, r.direction.y, r.direction.z};
  const float l[3] = {lo.x, lo.y, lo.z};
  const float h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by zero, so it only has to start between
    // them and leaves the interval as it was.
    if (d[i] == 0) {
      if (o[i] < l[i] || o[i] > h[i]) return false;
      continue;
    }
    float t0 = (l[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry wins: for faces at -0.5 and 0.5, an origin at -3 and direction 1 give t0 =
    // 2.5 and t1 = 3.5.
    if (t0 > tEnter) {
      tEnter = t0;
      axis = i;
    }
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return false;
  }
  // An origin inside the box passes with a negative tEnter; the box collider rejects that case,
  // the mesh collider goes on to its triangles.
  return tExit >= 0;
}

Vec3 Axis(int i) { return i == 0 ? Vec3{1, 0, 0} : (i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}); }

// A world normal of a local plane spanned by u and v at p, turned to face the ray.
Vec3 WorldNormal(const Node& n, Vec3 p, Vec3 u, Vec3 v, Vec3 rayDir) {
  Vec3 w = n.TransformPoint(p);
  // Transforming points of the plane and crossing their differences keeps the normal perpendicular
  // under uneven scale or shear.
  Vec3 normal = Normalized(Cross(n.TransformPoint(p + u) - w, n.TransformPoint(p + v) - w));
  return Dot(normal, rayDir) > 0 ? -normal : normal;
}

}  // namespace

void Collider::OnActivate() {
  if (Engine* e = node()->engine(); e && !module_) {
    module_ = &e->Module<Physics3D>();
    module_->colliders_.push_back(this);
  }
}

void Collider::OnDeactivate() {
  if (module_) std::erase(module_->colliders_, this);
  module_ = nullptr;
}

Physics3D::~Physics3D() {
  // A collider deactivated after this must not touch the destroyed list.
  for (Collider* c : colliders_) c->module_ = nullptr;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.BuiltIn();
  t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}
LIP_COMPONENT(BoxCollider);

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Node& n = *node();
  Ray local = ToLocal(n, ray);
  // Negative sizes count by magnitude, keeping the low corner below the high one as the parallel
  // test in Slabs needs.
  Vec3 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
  float tEnter, tExit;
  int axis;
  if (!Slabs(local, center - half, center + half, tEnter, tExit, axis)) return std::nullopt;
  if (axis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.node = node();
  hit.distance = tEnter;
  hit.point = ray.origin + ray.direction * tEnter;
  Vec3 p = local.origin + local.direction * tEnter;
  hit.normal = WorldNormal(n, p, Axis((axis + 1) % 3), Axis((axis + 2) % 3), ray.direction);
  return hit;
}

// Scenes put mesh colliders on washable objects by name.
LIP_COMPONENT(MeshCollider);

const Mesh* MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (auto* f = node()->GetComponent<MeshFilter>()) return f->mesh.get();
  return nullptr;
}

std::optional<RaycastHit> MeshCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Mesh* m = mesh();
  if (!m || m->triangleCount() == 0) return std::nullopt;
  const Node& n = *node();
  Ray local = ToLocal(n, ray);
  float tEnter, tExit;
  int axis;
  // Flat meshes have a box of zero thickness, which the slab test still meets.
  if (!Slabs(local, m->boundsMin(), m->boundsMax(), tEnter, tExit, axis) || tEnter > maxDistance)
    return std::nullopt;

  const auto& pos = m->positions();
  const auto& tri = m->triangles();
  float best = maxDistance;
  int bestTri = -1;
  float bu = 0, bv = 0;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Moller-Trumbore, both faces.
    Vec3 a = pos[tri[i]], b = pos[tri[i + 1]], c = pos[tri[i + 2]];
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 pv = Cross(local.direction, e2);
    float det = Dot(e1, pv);
    if (det == 0) continue;
    float inv = 1 / det;
    Vec3 tv = local.origin - a;
    float u = Dot(tv, pv) * inv;
    if (u < 0 || u > 1) continue;
    Vec3 qv = Cross(tv, e1);
    float v = Dot(local.direction, qv) * inv;
    if (v < 0 || u + v > 1) continue;
    float t = Dot(e2, qv) * inv;
    // A hit exactly at maxDistance counts, but among equal distances the earlier triangle stays.
    if (t < 0 || t > best || (t == best && bestTri >= 0)) continue;
    best = t;
    bestTri = static_cast<int>(i / 3);
    bu = u;
    bv = v;
  }
  if (bestTri < 0) return std::nullopt;

  RaycastHit hit;
  hit.collider = const_cast<MeshCollider*>(this);
  hit.node = node();
  hit.distance = best;
  hit.point = ray.origin + ray.direction * best;
  hit.triangleIndex = bestTri;
  // Weights follow corner order a, b, c: u = 0.25 and v = 0.5 give 0.25, 0.25, 0.5.
  hit.barycentric = {1 - bu - bv, bu, bv};
  int i0 = tri[bestTri * 3], i1 = tri[bestTri * 3 + 1], i2 = tri[bestTri * 3 + 2];
  if (m->hasUvs()) {
    const auto& uv = m->uvs();
    hit.textureCoord = uv[i0] * hit.barycentric.x + uv[i1] * hit.barycentric.y + uv[i2] * hit.barycentric.z;
  }
  hit.normal = WorldNormal(n, pos[i0], pos[i1] - pos[i0], pos[i2] - pos[i0], ray.direction);
  return hit;
}

std::optional<RaycastHit> Physics3D::Raycast(const Ray& ray, float maxDistance) {
  Engine* e = Engine::CurrentOrNull();
  Physics3D* p = e ? e->FindModule<Physics3D>() : nullptr;
  Vec3 dir = Normalized(ray.direction);
  // The negated comparison also turns away a NaN distance.
  if (!p || Length(dir) == 0 || !(maxDistance >= 0)) return std::nullopt;
  Ray unit{ray.origin, dir};
  std::optional<RaycastHit> best;
  for (Collider* c : p->colliders_) {
    auto hit = c->Intersect(unit, best ? best->distance : maxDistance);
    // On a tie the collider registered first is kept.
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

}  // namespace lip
