// The designs of the 98 levels: which layers each level has, what each layer paints, and the
// pictures of the layers and of the level previews.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace lip::content {

struct Category {
  const char* folder;  // "galaxy/galaxy"
  int levels;
};
const std::vector<Category>& Categories();

struct LayerDesign {
  std::string kind;                  // "colour", "glitter" or "pattern"
  std::string paint;                 // colour and glitter: the palette texture's name
  std::string part;                  // pattern: what the layer adds ("stars", "ombre_lower", ...)
  std::vector<std::string> colours;  // pattern: its colours, "#rrggbb"
  std::vector<std::string> choices;  // colour and glitter: three palette names, `paint` among them
};

struct LevelDesign {
  std::string folder;
  int number = 0;
  std::vector<LayerDesign> layers;
  std::string Path() const;               // "03 Level/<folder> 1 (<n>)"
  std::string LayerPath(size_t k) const;  // layer k's picture, "<Path>/layer<k + 1>"
  std::string PreviewPath() const;        // the level button's preview, "<Path>/preview"
};

std::vector<LevelDesign> LevelDesigns();

// A layer's picture (lips picture size, transparent outside what it paints); `seed` places its
// scattered parts.
Canvas LayerPicture(const LayerDesign& layer, const std::string& seed);
// A fingerprint of everything that decides a layer's picture.
std::string LayerKey(const LayerDesign& layer);

}  // namespace lip::content
