#include "state/level_folders.h"

#include <fmt/format.h>

namespace lip {

const LevelFolder* FindLevelFolder(std::string_view folder) {
  for (const LevelFolder& f : kLevelFolders)
    if (f.folder == folder) return &f;
  return nullptr;
}

std::string LevelTemplatePath(std::string_view folder, int level) {
  return LevelTemplateUnder(fmt::format("{}{}", kLevelRoot, folder), level);
}

std::string LevelTemplateUnder(std::string_view levelPath, int level) {
  return fmt::format("{} 1 ({})", levelPath, level);
}

std::string FaceBackgroundPath(std::string_view face) { return fmt::format("bg/Faces/{}", face); }

// The "0" is literal text before the number, so face 12 is "bg/Faces/012", not a padded field.
std::string FaceSpritePath(std::string_view face) { return fmt::format("bg/Faces/0{}", face); }

std::string FaceSidesPath(std::string_view face) { return fmt::format("bg/Sides/{}", face); }

}  // namespace lip
