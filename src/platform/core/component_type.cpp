/*
 * Looks up component types, fields and operations by name, and applies loosely typed values to
 * them. A call finds its operation in the target's type record, fits the argument to the declared
 * kind and only then invokes it. Field values arrive as JSON, and the readers here check the whole
 * value before storing it. Setting a node from code takes the same route as a scene file, through
 * the field's own reader.
 */
#include "platform/core/component_type.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/log.h"

namespace lip {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::kNone: return "none";
    case ArgKind::kInt: return "integer";
    case ArgKind::kFloat: return "float";
    case ArgKind::kBool: return "bool";
    case ArgKind::kText: return "text";
    case ArgKind::kNode: return "node";
    case ArgKind::kSound: return "sound clip";
  }
  return "?";
}

// The first match wins. The result points into the vector, so it holds only until fields is
// changed.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OpInfo* ComponentType::FindOp(std::string_view op) const {
  for (const auto& o : ops)
    if (o.name == op) return &o;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
  // Built on first use, so types registered by static initialisers in other files find it ready
  // whatever order those run in.
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType* type) {
  auto [it, added] = byName_.emplace(type->name, type);
  // emplace leaves an existing entry alone. Adding the same record again is harmless and returns
  // true; only a different record under that name is a clash.
  if (!added && it->second != type) {
    clashes_.push_back(type->name);
    return false;
  }
  return true;
}

std::string ComponentRegistry::Problems() const {
  std::string text;
  for (const std::string& name : clashes_)
    text += (text.empty() ? "" : "; ") + ("two component types are registered as \"" + name + "\"");
  return text;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> all;
  for (const auto& [name, type] : byName_) all.push_back(type);
  // The map has no fixed order, so sorting by name makes the list the same on every run.
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return all;
}

bool CallOperation(Component& target, std::string_view op, const CallArg& arg) {
  const OpInfo* info = target.type().FindOp(op);
  const char* where = target.node() ? target.node()->name().c_str() : "?";
  if (!info) {
    LogWarning("no operation {} on {} of node \"{}\"", op, target.type().name, where);
    return false;
  }
  CallArg value = arg;
  ArgKind given = KindOf(arg);
  // The kinds must match before the call, because the operation's wrapper reads the variant with
  // std::get, which throws on another kind. The one conversion made is integer to float, so 3
  // arrives as 3.0; a float given for an integer is refused.
  if (info->arg != given) {
    if (info->arg == ArgKind::kNone) {
      value = {};  // an argument the operation does not take is dropped, as buttons do
    } else if (info->arg == ArgKind::kFloat && given == ArgKind::kInt) {
      value = static_cast<float>(std::get<int>(arg));
    } else {
      LogWarning("operation {} on {} of node \"{}\" takes {}, was given {}", op, target.type().name, where,
                 ArgKindName(info->arg), ArgKindName(given));
      return false;
    }
  }
  try {
    info->call(target, value);
  } catch (const std::exception& e) {
    LogError("{}.{} on \"{}\" failed: {}", target.type().name, op, where, e.what());
  }
  // Also reached after a logged exception: true means the operation was found and called, not that
  // it succeeded.
  return true;
}

namespace detail {

// Values are gathered first and stored only when all of them are good, so a half-valid value leaves
// the field as it was.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* names, std::string* error) {
  float values[4];
  if (count > 4) return Fail(error, "too many numbers");
  // Starting from the current values lets an object name only some parts: {"y": 2} applied to 1,
  // 5, 3 gives 1, 2, 3. A list has to supply exactly count numbers.
  for (int i = 0; i < count; ++i) values[i] = out[i];
  if (j.is_array() && static_cast<int>(j.size()) == count) {
    for (int i = 0; i < count; ++i) {
      if (!j[i].is_number()) return Fail(error, "expected numbers");
      values[i] = j[i].get<float>();
    }
    std::copy(values, values + count, out);
    return true;
  }
  if (j.is_object()) {
    for (int i = 0; i < count; ++i) {
      std::string key(1, names[i]);
      if (j.contains(key)) {
        if (!j[key].is_number()) return Fail(error, "expected a number for " + key);
        values[i] = j[key].get<float>();
      }
    }
    std::copy(values, values + count, out);
    return true;
  }
  return Fail(error, "expected a list of " + std::to_string(count) + " numbers");
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadColor(const nlohmann::json& j, Color& out, std::string* error) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return Fail(error, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Alpha stays 1 when only three parts are given. In "#ff8000" the pairs become the bytes 255,
    // 128 and 0, and c[3] is left alone.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) return Fail(error, "bad hex digit in colour");
      c[i] = FromByte(static_cast<uint8_t>(hi * 16 + lo));
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return Fail(error, "expected colour numbers 0..1");
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return Fail(error, "expected a colour");
}

void RemapId(ObjectId& id, const HandleRemap& remap) {
  auto it = remap.find(id);
  // An id missing from the map belongs to something outside the copied tree, so the copy keeps
  // pointing at the same object as the original.
  if (it != remap.end()) id = it->second;
}

}  // namespace detail
namespace {
// Resolves every path to the one node being handed over; nothing else can be loaded through it.
class HandOver final : public FieldContext {
 public:
  // The node is borrowed, so the context must not outlive the call it is made for.
  explicit HandOver(Node* node) : node_(node) {}
  Node* ResolveNode(std::string_view) override { return node_; }
  std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }

 private:
  Node* node_;
};
}  // namespace

bool SetNodeField(Component& target, std::string_view field, Node* node) {
  const FieldInfo* info = target.type().FindField(field);
  const char* where = target.node() ? target.node()->name().c_str() : "?";
  if (!info) {
    LogWarning("no field {} on {} of node \"{}\"", field, target.type().name, where);
    return false;
  }
  // Only reference fields point into a tree (and are remapped when it is copied).
  std::string error = "not a reference";
  HandOver context(node);
  // Fields without a remap function are plain values and are turned away before their reader runs;
  // otherwise a text field could store the "." itself. For a reference, the reader resolves "."
  // through the context, which answers with the given node, while a JSON null stands for clearing
  // it.
  if (!info->remap ||
      !info->read(target, node ? nlohmann::json(".") : nlohmann::json(nullptr), context, &error)) {
    LogWarning("field {} on {} of node \"{}\" takes no node: {}", field, target.type().name, where, error);
    return false;
  }
  return true;
}

}  // namespace lip
