// levelgen <content-root>: writes "03 Level/<folder> 1 (<n>).json" for every level the content
// generator lists, from its levels.json, palette.json and geometry.json, and the preview index
// "previews.json" (each template's layer pictures, what a level button's preview shows).
// A file whose text is unchanged is left alone, so an unchanged run touches nothing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/text_files.h"
#include "levelgen/level_template.h"
#include "select/layer_pictures.h"

namespace fs = std::filesystem;

namespace {

bool ReadJson(const fs::path& file, nlohmann::json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "levelgen: cannot read %s\n", file.string().c_str());
    return false;
  }
  out = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) {
    std::fprintf(stderr, "levelgen: %s is not JSON\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen <content-root>\n");
    return 2;
  }
  const fs::path root = argv[1];
  nlohmann::json levels_doc, palette_doc, geometry_doc;
  if (!ReadJson(root / "levels.json", levels_doc) || !ReadJson(root / "palette.json", palette_doc) ||
      !ReadJson(root / "geometry.json", geometry_doc))
    return 1;

  std::string error;
  std::vector<lip::levelgen::Level> levels;
  lip::levelgen::Layout layout;
  if (!lip::levelgen::ReadLevels(levels_doc, levels, &error) ||
      !lip::levelgen::ReadLayout(geometry_doc, layout, &error)) {
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }
  // Every swatch must name a palette colour, or its button would show nothing; it takes the
  // colour's name from there.
  std::map<std::string, std::string> paints;  // texture path -> colour name
  for (const char* family : {"simple", "glitter"})
    for (const auto& item : palette_doc.value(family, nlohmann::json::array()))
      paints[item.value("texture", "")] = item.value("label", item.value("name", ""));
  for (auto& level : levels)
    for (auto& layer : level.layers)
      for (const auto& choice : layer.choices) {
        const auto paint = paints.find("GamePlay/nail paints/" + layer.palette + "/" + choice);
        if (paint == paints.end()) {
          std::fprintf(stderr, "levelgen: %s: \"%s\" is not in palette.json\n", level.path.c_str(),
                       choice.c_str());
          return 1;
        }
        layer.labels.push_back(paint->second);
      }

  int written_count = 0;
  nlohmann::ordered_json previews = nlohmann::ordered_json::object();
  auto write = [&](const fs::path& file, const std::string& text) {
    bool written = false;
    if (!lip::text_files::WriteTextIfChanged(file, text, &error, &written)) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return false;
    }
    written_count += written ? 1 : 0;
    return true;
  };
  for (const auto& level : levels) {
    const std::string text = lip::levelgen::LevelTemplate(level, layout).dump(1) + "\n";
    if (!write(root / (level.path + ".json"), text)) return 1;
    // Read back from the text written, as the grid would read the file.
    const auto pictures = lip::LayerPicturesOf(nlohmann::json::parse(text));
    if (!pictures) {
      std::fprintf(stderr, "levelgen: %s: its layers are not the shape a preview reads\n",
                   level.path.c_str());
      return 1;
    }
    previews[level.path] = *pictures;
  }
  if (!write(root / (std::string(lip::kPreviewIndexPath) + ".json"), previews.dump(1) + "\n")) return 1;
  std::printf("levelgen: %zu templates, %d written -> %s\n", levels.size(), written_count,
              root.string().c_str());
  return 0;
}
