#include "select/layer_pictures.h"

#include <nlohmann/json.hpp>

namespace lip {

std::optional<std::vector<std::string>> LayerPicturesOf(const nlohmann::json& doc) {
  if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array() || doc["nodes"].size() != 1)
    return std::nullopt;
  const nlohmann::json& root = doc["nodes"][0];
  if (!root.is_object() || root.contains("template") || !root.contains("children")) return std::nullopt;
  const nlohmann::json& children = root["children"];
  if (!children.is_array() || children.size() < 2 || !children[1].is_object()) return std::nullopt;
  const nlohmann::json& layers = children[1];
  if (layers.contains("template")) return std::nullopt;
  std::vector<std::string> paths;
  if (!layers.contains("children")) return paths;
  if (!layers["children"].is_array()) return std::nullopt;
  for (const nlohmann::json& layer : layers["children"]) {
    if (!layer.is_object() || layer.contains("template")) return std::nullopt;
    std::string path;
    if (auto components = layer.find("components"); components != layer.end()) {
      if (!components->is_array()) return std::nullopt;
      for (const nlohmann::json& c : *components) {
        if (!c.is_object() || c.value("type", "") != "SpriteRenderer") continue;
        if (auto sprite = c.find("sprite"); sprite != c.end() && sprite->is_string()) {
          path = sprite->get<std::string>();
        } else if (sprite != c.end() && !sprite->is_null()) {
          return std::nullopt;
        }
        break;
      }
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

std::optional<std::vector<std::string>> IndexedLayerPictures(const nlohmann::json& index,
                                                             const std::string& templatePath) {
  if (!index.is_object()) return std::nullopt;
  auto it = index.find(templatePath);
  if (it == index.end() || !it->is_array()) return std::nullopt;
  std::vector<std::string> paths;
  for (const nlohmann::json& p : *it) {
    if (!p.is_string()) return std::nullopt;
    paths.push_back(p.get<std::string>());
  }
  return paths;
}

}  // namespace lip
