// The JSON files written next to the pictures, for the scenes and the game code that need to know
// what exists: the shared geometry, the levels with their layers and palette choices, the palette.
#pragma once

#include <nlohmann/json.hpp>

namespace lip::content {

nlohmann::json GeometryJson();
nlohmann::json LevelsJson();
nlohmann::json PaletteJson();

}  // namespace lip::content
