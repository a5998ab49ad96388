// Triangles with texture coordinates, and the component that gives a node its mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace lip {

struct Mesh {
  std::vector<Vec3> positions;      // in the node's own space
  std::vector<Vec2> uvs;            // one per position, 0..1, origin bottom-left
  std::vector<uint32_t> triangles;  // three indices into positions per triangle
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace lip
