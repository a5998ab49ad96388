// The level folders of the game and the resource paths built from them. A folder name is at once
// the category's progress key and the folder of its design templates under "03 Level/"; the level
// count is the number of templates the folder holds, where the next-design rule stops.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/pref_keys.h"

namespace lip {

struct LevelFolder {
  std::string_view folder;      // progress key and resource folder
  int levels;                   // design templates in the folder
  std::string_view categoryId;  // what the category button hands to the highlight ("" for none)
  int highlightChild;           // the category button's child index under the highlight (-1 for none)
};

inline constexpr std::array<LevelFolder, 5> kLevelFolders = {{
    {keys::kGalaxy, 17, "04 zGalaxy", 0},
    {keys::kNature, 19, "04 zNature", 1},
    {keys::kPatterns, 22, "04 zPatterns", 2},
    {keys::kSweet, 19, "04 zSweet", 3},
    {keys::kSpecial, 21, "", -1},
}};

// The folder's entry, or nullptr for a folder the game does not know.
const LevelFolder* FindLevelFolder(std::string_view folder);

inline constexpr std::string_view kLevelRoot = "03 Level/";

// "03 Level/" + folder + " 1 (" + n + ")": the design template of level n.
std::string LevelTemplatePath(std::string_view folder, int level);
// The same under a folder path that already starts with "03 Level/", as the shared state keeps it.
std::string LevelTemplateUnder(std::string_view levelPath, int level);
// The face background picture and the face sprite of face `face` (decimal text, as stored).
std::string FaceBackgroundPath(std::string_view face);
std::string FaceSpritePath(std::string_view face);
// What shows beside face `face`'s background picture on a wider screen.
std::string FaceSidesPath(std::string_view face);

}  // namespace lip
