/*
 * Builds checked triangle meshes from raw lists, from a grid size or from a scene's JSON. All
 * three ways end in Make, which tests the indices and uvs and works out the bounding box, so a
 * mesh that holds data has passed the same checks. The scene reader replaces a node's mesh only
 * once the whole description has been accepted.
 */
#include "platform/render/mesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/log.h"

namespace lip {

std::shared_ptr<Mesh> Mesh::Make(std::vector<Vec3> positions, std::vector<Vec2> uvs,
                                 std::vector<int> triangles, std::string* error) {
  auto mesh = std::make_shared<Mesh>();
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    // Still empty here, since the lists are moved in only after every check; callers get an empty
    // mesh on failure, not a null pointer.
    return mesh;
  };
  if (triangles.size() % 3 != 0) return fail("the triangle list is not a multiple of three indices");
  if (!uvs.empty() && uvs.size() != positions.size())
    return fail("there must be one uv per position, or none");
  // With no positions every index fails, so only an empty triangle list passes.
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= positions.size())
      return fail("triangle index " + std::to_string(i) + " names no position");
  mesh->positions_ = std::move(positions);
  mesh->uvs_ = std::move(uvs);
  mesh->triangles_ = std::move(triangles);
  if (!mesh->positions_.empty()) {
    // Starts from the first position, not from zero, so the box does not stretch to the origin
    // when the mesh lies away from it.
    mesh->min_ = mesh->max_ = mesh->positions_[0];
    for (Vec3 p : mesh->positions_) {
      mesh->min_ = {std::min(mesh->min_.x, p.x), std::min(mesh->min_.y, p.y), std::min(mesh->min_.z, p.z)};
      mesh->max_ = {std::max(mesh->max_.x, p.x), std::max(mesh->max_.y, p.y), std::max(mesh->max_.z, p.z)};
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) { return Grid(size, 1, 1); }

std::shared_ptr<Mesh> Mesh::Grid(Vec2 size, int columns, int rows) {
  // At least one cell each way, which also keeps the uv divisions from dividing by zero.
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
  // Cells share their corners, so there is one more point than cells each way: 2 x 1 cells give 3
  // x 2 = 6 points, row by row from the bottom.
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      Vec2 uv{static_cast<float>(i) / columns, static_cast<float>(j) / rows};
      uvs.push_back(uv);
      positions.push_back({(uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y, 0});
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // Lower left, lower right, upper left and upper right corners of the cell. With 2 columns,
      // the first cell of the second row has 3, 4, 6, 7 and gives triangles 3, 6, 4 and 4, 6, 7,
      // both clockwise with x right and y up.
      int a = j * (columns + 1) + i, b = a + 1, c = a + columns + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  return Make(std::move(positions), std::move(uvs), std::move(triangles));
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
  t.BuiltIn();
  t.CustomField("mesh", [](MeshFilter& f, const nlohmann::json& j, FieldContext&, std::string* err) {
    auto set = [&](std::string why) {
      if (err) *err = std::move(why);
      return false;
    };
    if (!j.is_object()) return set("expected an object with positions, uvs and triangles");
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    try {
      // A missing list reads as empty; a point with too few numbers or a value of the wrong type
      // throws and is reported below.
      for (const auto& p : j.value("positions", nlohmann::json::array()))
        positions.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()});
      for (const auto& p : j.value("uvs", nlohmann::json::array()))
        uvs.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
      for (const auto& i : j.value("triangles", nlohmann::json::array())) triangles.push_back(i.get<int>());
    } catch (const nlohmann::json::exception& e) {
      return set(std::string("bad mesh data: ") + e.what());
    }
    std::string why;
    auto mesh = Mesh::Make(std::move(positions), std::move(uvs), std::move(triangles), &why);
    // The error text is the sign of failure, because the returned pointer is set either way.
    if (!why.empty()) return set(why);
    f.mesh = std::move(mesh);
    return true;
  });
}
LIP_COMPONENT(MeshFilter);

}  // namespace lip
