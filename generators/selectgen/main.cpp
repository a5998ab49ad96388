// selectgen <content root>: writes "scenes/04 ScreenSelection 1.json" and
// "scenes/11 SpecialSelection.json" from the root's level table. A file is rewritten only when its
// text changes, so an unchanged build touches nothing.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/text_files.h"
#include "scene_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: selectgen <content root>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::ifstream in(root / "levels.json");
  if (!in) {
    std::cerr << "selectgen: no level table at " << (root / "levels.json") << "\n";
    return 1;
  }
  std::vector<selectgen::Category> categories;
  try {
    categories = selectgen::ReadLevelTable(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    std::cerr << "selectgen: level table unreadable: " << e.what() << "\n";
    return 1;
  }
  std::vector<selectgen::Category> grids;
  const selectgen::Category* special = nullptr;
  for (const auto& c : categories) {
    if (c.folder == "Special/Special") {
      special = &c;
    } else {
      grids.push_back(c);
    }
  }
  if (grids.size() != 4 || !special) {
    std::cerr << "selectgen: the level table needs four categories and the special folder\n";
    return 1;
  }
  const std::pair<const char*, selectgen::Json> scenes[] = {
      {"scenes/04 ScreenSelection 1.json", selectgen::MatchingSelectionScene(grids)},
      {"scenes/11 SpecialSelection.json", selectgen::SpecialSelectionScene(*special)}};
  bool ok = true;
  for (const auto& [file, scene] : scenes) {
    std::string error;
    if (!lip::text_files::WriteTextIfChanged(root / file, scene.dump(1) + "\n", &error)) {
      std::cerr << "selectgen: " << error << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
