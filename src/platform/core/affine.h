// A node-to-world transform as a 3x3 matrix and a translation, so a walk over the tree can carry
// the parent's transform down instead of climbing the parent chain for every point it maps.
#pragma once

#include "platform/core/math.h"

namespace lip {

struct Affine {
  // Row-major: world = m * local + t.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  static Affine FromTRS(Vec3 position, Quat rotation, Vec3 scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    Affine a;
    a.m[0][0] = (1 - 2 * (y * y + z * z)) * scale.x;
    a.m[0][1] = (2 * (x * y - z * w)) * scale.y;
    a.m[0][2] = (2 * (x * z + y * w)) * scale.z;
    a.m[1][0] = (2 * (x * y + z * w)) * scale.x;
    a.m[1][1] = (1 - 2 * (x * x + z * z)) * scale.y;
    a.m[1][2] = (2 * (y * z - x * w)) * scale.z;
    a.m[2][0] = (2 * (x * z - y * w)) * scale.x;
    a.m[2][1] = (2 * (y * z + x * w)) * scale.y;
    a.m[2][2] = (1 - 2 * (x * x + y * y)) * scale.z;
    a.t = position;
    return a;
  }

  Vec3 Apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z};
  }

  // (a * b) maps through b first, then a.
  friend Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    r.t = a.Apply(b.t);
    return r;
  }
};

}  // namespace lip
