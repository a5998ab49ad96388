// Readers of scene-file values for the field kinds components declare: numbers, flags, text,
// vectors, colours, references to nodes and components of the same file, and resources.
#pragma once

#include <nlohmann/json.hpp>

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

// A resource by path through the file's loader; null in the file is none.
template <typename R>
bool ReadResource(const nlohmann::json& j, FieldContext& ctx,
                  std::shared_ptr<R> (FieldContext::*load)(std::string_view), const char* kind,
                  std::shared_ptr<R>& out, std::string* e) {
  if (j.is_null()) return out = nullptr, true;
  if (!j.is_string()) return Fail(e, std::string("expected a ") + kind + " path");
  const std::string path = j.get<std::string>();
  out = (ctx.*load)(path);
  if (!out) return Fail(e, std::string("no ") + kind + " \"" + path + "\"");
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<int> {
  static bool Read(const nlohmann::json& j, FieldContext&, int& out, std::string* e) {
    if (!j.is_number_integer()) return detail::Fail(e, "expected an integer");
    out = j.get<int>();
    return true;
  }
};
template <>
struct FieldCodec<float> {
  static bool Read(const nlohmann::json& j, FieldContext&, float& out, std::string* e) {
    if (!j.is_number()) return detail::Fail(e, "expected a number");
    out = j.get<float>();
    return true;
  }
};
template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, FieldContext&, bool& out, std::string* e) {
    if (!j.is_boolean()) return detail::Fail(e, "expected true or false");
    out = j.get<bool>();
    return true;
  }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, FieldContext&, std::string& out, std::string* e) {
    if (!j.is_string()) return detail::Fail(e, "expected a text");
    out = j.get<std::string>();
    return true;
  }
};
template <>
struct FieldCodec<Vec2> {
  static bool Read(const nlohmann::json& j, FieldContext&, Vec2& out, std::string* e) {
    return detail::ReadFloats(j, &out.x, 2, "xy", e);
  }
};
template <>
struct FieldCodec<Vec3> {
  static bool Read(const nlohmann::json& j, FieldContext&, Vec3& out, std::string* e) {
    return detail::ReadFloats(j, &out.x, 3, "xyz", e);
  }
};
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, FieldContext&, Color& out, std::string* e) {
    return detail::ReadColor(j, out, e);
  }
};

// A node of the same file by path, or for a component type the first component of that type on
// the node at the path; null in the file is none.
template <typename C>
struct FieldCodec<Handle<C>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Handle<C>& out, std::string* e) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return detail::Fail(e, "expected a node path");
    const std::string path = j.get<std::string>();
    Node* n = ctx.ResolveNode(path);
    if (!n) return detail::Fail(e, "no node at path \"" + path + "\"");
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

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<Sprite>& out, std::string* e) {
    return detail::ReadResource(j, ctx, &FieldContext::LoadSprite, "picture", out, e);
  }
};
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<Texture>& out,
                   std::string* e) {
    return detail::ReadResource(j, ctx, &FieldContext::LoadTexture, "picture", out, e);
  }
};
template <>
struct FieldCodec<std::shared_ptr<SoundClip>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<SoundClip>& out,
                   std::string* e) {
    return detail::ReadResource(j, ctx, &FieldContext::LoadSound, "sound", out, e);
  }
};

template <typename X>
struct FieldCodec<std::vector<X>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::vector<X>& out, std::string* e) {
    if (!j.is_array()) return detail::Fail(e, "expected a list");
    std::vector<X> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string inner;
      if (!FieldCodec<X>::Read(j[i], ctx, values[i], &inner))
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
