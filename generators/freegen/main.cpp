// freegen <content root>: writes "scenes/06 FreeHand.json" from the root's palette table and the
// play scene's video dialogs. The file
// is rewritten only when its text changes, so an unchanged build touches nothing.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/text_files.h"
#include "free_style_scene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: freegen <content root>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::ifstream in(root / "palette.json");
  if (!in) {
    std::cerr << "freegen: no palette table at " << (root / "palette.json") << "\n";
    return 1;
  }
  freegen::Palette palette;
  try {
    palette = freegen::ReadPalette(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    std::cerr << "freegen: palette table unreadable: " << e.what() << "\n";
    return 1;
  }
  std::string error;
  if (!freegen::PaletteIsComplete(palette, &error)) {
    std::cerr << "freegen: " << error << "\n";
    return 1;
  }
  // The video dialogs are the play scene's own, so both scenes show the same ones.
  freegen::Json dialogs;
  try {
    std::ifstream play(root / "scenes/05 MatchingPlay.json");
    const auto scene = freegen::Json::parse(play, nullptr, true, /*ignore_comments=*/true);
    for (const auto& node : scene.at("nodes"))
      if (node.value("name", "") == "Dialogs") dialogs = node;
  } catch (const std::exception& e) {
    std::cerr << "freegen: the play scene is unreadable: " << e.what() << "\n";
    return 1;
  }
  if (dialogs.is_null()) {
    std::cerr << "freegen: the play scene has no \"Dialogs\" node to share\n";
    return 1;
  }
  const std::string text = freegen::FreeStyleScene(palette, std::move(dialogs)).dump(1) + "\n";
  if (!lip::text_files::WriteTextIfChanged(root / "scenes/06 FreeHand.json", text, &error)) {
    std::cerr << "freegen: " << error << "\n";
    return 1;
  }
  return 0;
}
