// Readers of scene-file values for the field kinds components declare: numbers, flags, text,
// vectors, colours, references to nodes and components of the same file, and resources.
//
// Only the JSON declarations are seen here; the readers of the fixed kinds are defined once, out
// of line, so a component's header does not pull the JSON library into every file.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace lip {

namespace detail {
inline bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* names, std::string* error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string* error);
void RemapId(ObjectId& id, const HandleRemap& remap);
// The node a path value names (null in the file is none: true with out = nullptr).
bool ReadNodePath(const nlohmann::json& j, FieldContext& ctx, Node*& out, std::string& path, std::string* e);
// A list value: its length, and its items.
bool ReadListSize(const nlohmann::json& j, size_t& size, std::string* e);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index);
}  // namespace detail

#define LIP_FIXED_FIELD_CODEC(M)                                                          \
  template <>                                                                             \
  struct FieldCodec<M> {                                                                  \
    static bool Read(const nlohmann::json& j, FieldContext& ctx, M& out, std::string* e); \
  }
LIP_FIXED_FIELD_CODEC(int);
LIP_FIXED_FIELD_CODEC(float);
LIP_FIXED_FIELD_CODEC(bool);
LIP_FIXED_FIELD_CODEC(std::string);
LIP_FIXED_FIELD_CODEC(Vec2);
LIP_FIXED_FIELD_CODEC(Vec3);
LIP_FIXED_FIELD_CODEC(Color);
LIP_FIXED_FIELD_CODEC(std::shared_ptr<Sprite>);
LIP_FIXED_FIELD_CODEC(std::shared_ptr<Texture>);
LIP_FIXED_FIELD_CODEC(std::shared_ptr<SoundClip>);
#undef LIP_FIXED_FIELD_CODEC

// A node of the same file by path, or for a component type the first component of that type on
// the node at the path; null in the file is none.
template <typename C>
struct FieldCodec<Handle<C>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Handle<C>& out, std::string* e) {
    Node* n = nullptr;
    std::string path;
    if (!detail::ReadNodePath(j, ctx, n, path, e)) return false;
    if (!n) return out = nullptr, true;
    if constexpr (std::is_same_v<C, Node>) {
      out = n;
    } else {
      C* c = n->GetComponent<C>();
      if (!c) return detail::Fail(e, "node \"" + path + "\" has no such component");
      out = c;
    }
    return true;
  }
  static void Remap(Handle<C>& h, const HandleRemap& r) {
    ObjectId id = h.id();
    detail::RemapId(id, r);
    h = Handle<C>::FromId(id);
  }
};

template <typename X>
struct FieldCodec<std::vector<X>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::vector<X>& out, std::string* e) {
    size_t size = 0;
    if (!detail::ReadListSize(j, size, e)) return false;
    std::vector<X> values(size);
    for (size_t i = 0; i < size; ++i) {
      std::string inner;
      if (!FieldCodec<X>::Read(detail::ListItem(j, i), ctx, values[i], &inner))
        return detail::Fail(e, "item " + std::to_string(i) + ": " + inner);
    }
    out = std::move(values);
    return true;
  }
  static void Remap(std::vector<X>& v, const HandleRemap& r) requires requires(X& x) {
    FieldCodec<X>::Remap(x, r);
  }
  {
    for (X& x : v) FieldCodec<X>::Remap(x, r);
  }
};

}  // namespace lip
