// selectgen <content root>: writes "scenes/04 ScreenSelection 1.json" and
// "scenes/11 SpecialSelection.json" from the root's level table. A file is rewritten only when its
// text changes, so an unchanged build touches nothing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "scene_writer.h"

namespace {

bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (in) {
    std::ostringstream old;
    old << in.rdbuf();
    if (old.str() == text) return true;
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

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
  bool ok = WriteIfChanged(root / "scenes/04 ScreenSelection 1.json",
                           selectgen::MatchingSelectionScene(grids).dump(1) + "\n");
  ok = WriteIfChanged(root / "scenes/11 SpecialSelection.json",
                      selectgen::SpecialSelectionScene(*special).dump(1) + "\n") &&
       ok;
  if (!ok) std::cerr << "selectgen: could not write the scenes under " << root << "\n";
  return ok ? 0 : 1;
}
