// Triangle meshes for 3D objects (the washable sponge): positions, texture coordinates and
// triangles, in the node's own units. A mesh is shared between the nodes that show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class Mesh {
 public:
  Mesh() = default;
  // Every index must name a position and the uvs, when given, must be one per position;
  // otherwise the mesh stays empty and *error says why.
  static std::shared_ptr<Mesh> Make(std::vector<Vec3> positions, std::vector<Vec2> uvs,
                                    std::vector<int> triangles, std::string* error = nullptr);
  // A flat rectangle in the z = 0 plane around the origin, uv (0, 0) at its lower left corner.
  static std::shared_ptr<Mesh> Quad(Vec2 size);
  // A grid of columns x rows cells over the same rectangle (for meshes with many triangles).
  static std::shared_ptr<Mesh> Grid(Vec2 size, int columns, int rows);

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<int>& triangles() const { return triangles_; }
  size_t triangleCount() const { return triangles_.size() / 3; }
  bool hasUvs() const { return !uvs_.empty(); }
  // The box around all positions.
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec2> uvs_;
  std::vector<int> triangles_;
  Vec3 min_, max_;
};

// The mesh a node shows (and that its mesh collider uses). A scene sets it inline:
//   "mesh": {"positions": [[x, y, z], ...], "uvs": [[u, v], ...], "triangles": [0, 1, 2, ...]}
class MeshFilter : public Component {
 public:
  static void Describe(TypeBuilder<MeshFilter>& t);
  std::shared_ptr<Mesh> mesh;
};

}  // namespace lip
