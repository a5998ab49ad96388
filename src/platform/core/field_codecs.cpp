/*
 * Turns JSON values from scene files into typed fields, checking the kind before converting.
 * Readers return false with a message on a mismatch; the message pointer may be null. References
 * and resources are resolved through the FieldContext, and there null is a valid value meaning
 * none, while a path that resolves to nothing is an error.
 */
#include "platform/core/field_codecs.h"

#include <nlohmann/json.hpp>

namespace lip {

namespace detail {

// True does not mean a node was found: null in the file also succeeds, with out null and path left
// as it was, so callers must test out.
bool ReadNodePath(const nlohmann::json& j, FieldContext& ctx, Node*& out, std::string& path, std::string* e) {
  out = nullptr;
  if (j.is_null()) return true;
  if (!j.is_string()) return Fail(e, "expected a node path");
  path = j.get<std::string>();
  out = ctx.ResolveNode(path);
  if (!out) return Fail(e, "no node at path \"" + path + "\"");
  return true;
}

bool ReadListSize(const nlohmann::json& j, size_t& size, std::string* e) {
  // Checked first because size() also works on objects and single values.
  if (!j.is_array()) return Fail(e, "expected a list");
  size = j.size();
  return true;
}

// The index must be below the size from ReadListSize; the library does not check it on a const
// array.
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index) { return j[index]; }

namespace {
// A resource by path through the file's loader; null in the file is none.
template <typename R>
bool ReadResource(const nlohmann::json& j, FieldContext& ctx,
                  std::shared_ptr<R> (FieldContext::*load)(std::string_view), const char* kind,
                  std::shared_ptr<R>& out, std::string* e) {
  if (j.is_null()) return out = nullptr, true;
  if (!j.is_string()) return Fail(e, std::string("expected a ") + kind + " path");
  const std::string path = j.get<std::string>();
  // The loader is passed as a member pointer, so one body serves pictures, textures and sounds. A
  // failed load leaves out null.
  out = (ctx.*load)(path);
  if (!out) return Fail(e, std::string("no ") + kind + " \"" + path + "\"");
  return true;
}
}  // namespace

}  // namespace detail

bool FieldCodec<int>::Read(const nlohmann::json& j, FieldContext&, int& out, std::string* e) {
  // Fractional notation is refused: 3 is accepted, 3.0 is not.
  if (!j.is_number_integer()) return detail::Fail(e, "expected an integer");
  out = j.get<int>();
  return true;
}
bool FieldCodec<float>::Read(const nlohmann::json& j, FieldContext&, float& out, std::string* e) {
  // Integers are welcome too, so 2 reads as 2.0.
  if (!j.is_number()) return detail::Fail(e, "expected a number");
  out = j.get<float>();
  return true;
}
bool FieldCodec<bool>::Read(const nlohmann::json& j, FieldContext&, bool& out, std::string* e) {
  // The numbers 0 and 1 are not taken as flags.
  if (!j.is_boolean()) return detail::Fail(e, "expected true or false");
  out = j.get<bool>();
  return true;
}
bool FieldCodec<std::string>::Read(const nlohmann::json& j, FieldContext&, std::string& out, std::string* e) {
  // Unlike a resource path, a text may not be null.
  if (!j.is_string()) return detail::Fail(e, "expected a text");
  out = j.get<std::string>();
  return true;
}
bool FieldCodec<Vec2>::Read(const nlohmann::json& j, FieldContext&, Vec2& out, std::string* e) {
  // Hands over the address of x as the start of two floats, so y must directly follow x in Vec2.
  return detail::ReadFloats(j, &out.x, 2, "xy", e);
}
bool FieldCodec<Vec3>::Read(const nlohmann::json& j, FieldContext&, Vec3& out, std::string* e) {
  return detail::ReadFloats(j, &out.x, 3, "xyz", e);
}
bool FieldCodec<Color>::Read(const nlohmann::json& j, FieldContext&, Color& out, std::string* e) {
  return detail::ReadColor(j, out, e);
}
bool FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, FieldContext& ctx,
                                               std::shared_ptr<Sprite>& out, std::string* e) {
  return detail::ReadResource(j, ctx, &FieldContext::LoadSprite, "picture", out, e);
}
bool FieldCodec<std::shared_ptr<Texture>>::Read(const nlohmann::json& j, FieldContext& ctx,
                                                std::shared_ptr<Texture>& out, std::string* e) {
  return detail::ReadResource(j, ctx, &FieldContext::LoadTexture, "picture", out, e);
}
bool FieldCodec<std::shared_ptr<SoundClip>>::Read(const nlohmann::json& j, FieldContext& ctx,
                                                  std::shared_ptr<SoundClip>& out, std::string* e) {
  return detail::ReadResource(j, ctx, &FieldContext::LoadSound, "sound", out, e);
}

}  // namespace lip
