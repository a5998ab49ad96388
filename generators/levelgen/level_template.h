// The play template of one level: the interface canvas, the design's painters, the brush, the
// celebration and the result screens with the photo frame. Built from the content generator's
// lists, so the templates follow the pictures whenever the designs change.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lip::levelgen {

struct Layer {
  std::string path;     // the layer's picture
  std::string kind;     // "colour", "glitter" or "pattern"
  std::string palette;  // colour steps: "simple" or "Glitter"
  std::vector<std::string> choices;
  std::string answer;               // colour steps: the choice the target shows
  std::vector<std::string> labels;  // colour steps: each choice's colour name (the palette's label)
};

struct Level {
  std::string folder;  // "galaxy/galaxy"
  int number = 0;
  std::string path;  // "03 Level/galaxy/galaxy 1 (3)"
  std::vector<Layer> layers;
};

// What the templates need of geometry.json.
struct Layout {
  double lipsWorldX = 0, lipsWorldY = -1.6;
  double lipsWidth = 360, lipsHeight = 180;
  double cardWidth = 540, cardHeight = 720;
  double cardLipsX = 270, cardLipsY = 300;  // from the card's bottom-left corner
  double cardLipsScale = 2.0 / 3.0;
};

// Reads the lists; false with the reason in *error.
bool ReadLevels(const nlohmann::json& levels, std::vector<Level>& out, std::string* error);
bool ReadLayout(const nlohmann::json& geometry, Layout& out, std::string* error);

// The template file of one level (an object with one root node).
nlohmann::ordered_json LevelTemplate(const Level& level, const Layout& layout);

// Where the photo's lips holder sits in the frame so that the lips, placed at the photo's fixed
// local placement, land on the card's lips: position [x, y], rotation degrees, scale.
struct HolderPlacement {
  double x = 0, y = 0, rotation = 0, scale = 1;
};
HolderPlacement PhotoHolder(const Layout& layout, double cardCentreX, double cardCentreY);

}  // namespace lip::levelgen
