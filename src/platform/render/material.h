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
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Material& out, std::string* e);
};

}  // namespace lip
