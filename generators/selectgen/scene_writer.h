// The level-grid scenes as scene-file JSON: the matching selection (four category grids in a
// carousel under mode panels named after the categories, a face panel, home) and the special
// selection (one grid of special levels, back to the main selection).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace selectgen {

using Json = nlohmann::ordered_json;

struct Category {
  std::string folder;       // "galaxy/galaxy"
  std::vector<int> layers;  // design layers of each level, level 1 first
};

// The categories of the content generator's level table (`levels.json`), in its order.
std::vector<Category> ReadLevelTable(const nlohmann::json& table);

Json MatchingSelectionScene(const std::vector<Category>& categories);
Json SpecialSelectionScene(const Category& special);

}  // namespace selectgen
