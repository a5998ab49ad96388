// The look of a flat renderer: a texture (none draws plain colour) and a tint over it. Values, so
// a game that swaps looks copies one in and nothing else changes with it.
//
// In a scene file a material is a texture path, or {"texture": path, "color": [r, g, b, a],
// "name": text} with every key optional.
#pragma once

#include <memory>
#include <string>

#include "platform/core/field_codecs.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

struct Material {
  std::string name;
  std::shared_ptr<Texture> texture;
  Color color{1, 1, 1, 1};
  bool operator==(const Material&) const = default;
};

template <>
struct FieldCodec<Material> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Material& out, std::string* e) {
    Material m;
    if (j.is_string()) {
      if (!FieldCodec<std::shared_ptr<Texture>>::Read(j, ctx, m.texture, e)) return false;
      m.name = j.get<std::string>();
    } else if (j.is_object()) {
      if (j.contains("texture") &&
          !FieldCodec<std::shared_ptr<Texture>>::Read(j["texture"], ctx, m.texture, e))
        return false;
      if (j.contains("color") && !detail::ReadColor(j["color"], m.color, e)) return false;
      if (j.contains("name") && !FieldCodec<std::string>::Read(j["name"], ctx, m.name, e)) return false;
    } else {
      return detail::Fail(e, "expected a texture path or a material object");
    }
    out = std::move(m);
    return true;
  }
};

}  // namespace lip
