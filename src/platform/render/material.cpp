/*
 * Reads a material from JSON, given either as a texture path or as an object.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

namespace lip {

bool FieldCodec<Material>::Read(const nlohmann::json& j, FieldContext& ctx, Material& out, std::string* e) {
  // Filled apart from `out`, so a failed read leaves the caller's material as it was. Keys left
  // out keep the defaults: no texture, white, an empty name.
  Material m;
  if (j.is_string()) {
    if (!FieldCodec<std::shared_ptr<Texture>>::Read(j, ctx, m.texture, e)) return false;
    // The path doubles as the material's name.
    m.name = j.get<std::string>();
  } else if (j.is_object()) {
    if (j.contains("texture") && !FieldCodec<std::shared_ptr<Texture>>::Read(j["texture"], ctx, m.texture, e))
      return false;
    if (j.contains("color") && !detail::ReadColor(j["color"], m.color, e)) return false;
    if (j.contains("name") && !FieldCodec<std::string>::Read(j["name"], ctx, m.name, e)) return false;
  } else {
    return detail::Fail(e, "expected a texture path or a material object");
  }
  out = std::move(m);
  return true;
}

}  // namespace lip
