// The registry of component types: how each type is made and copied, the fields a scene file
// may set, and the operations that may be called by name (scheduled calls, named messages,
// button handlers, animation events). Each component class lists these next to itself:
//
//   class Foo : public Component {
//    public:
//     static void Describe(TypeBuilder<Foo>& t) {
//       t.Field("speed", &Foo::speed);
//       t.Op("Hop", &Foo::Hop);          // void Hop()
//       t.Op("HopBy", &Foo::HopBy);      // void HopBy(int) / (float) / (bool) / (std::string) / (Node*) ...
//     }
//   };
//   LIP_COMPONENT(Foo);
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/call_arg.h"
#include "platform/core/object.h"

namespace lip {

class Component;
class Node;
class Texture;
struct Sprite;
struct SoundClip;

// What a field reader may ask of the file being loaded.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A node of the same file by path ("" or "." is the node being loaded; "/a/b" from the file's root;
  // "a/b" below the node being loaded; ".." steps up).
  virtual Node* ResolveNode(std::string_view path) = 0;
  virtual std::shared_ptr<Sprite> LoadSprite(std::string_view path) = 0;
  virtual std::shared_ptr<Texture> LoadTexture(std::string_view path) = 0;
  virtual std::shared_ptr<SoundClip> LoadSound(std::string_view path) = 0;
};

// Old-to-new ids of a copied node tree, so references inside a copy point into the copy.
using HandleRemap = std::unordered_map<ObjectId, ObjectId, ObjectIdHash>;

struct FieldInfo {
  std::string name;
  // Sets the field from a JSON value; on failure returns false and says why in *error.
  std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string* error)> read;
  // Points references into a copied tree (nothing for plain values).
  std::function<void(Component&, const HandleRemap&)> remap;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::kNone;
  std::function<void(Component&, const CallArg&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // An engine part (sound source, particle system, renderer, ...): when its node comes to life
  // it is created and activated before the node's game components, so their activation steps can use it.
  bool builtIn = false;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  // A second type under a name already taken is refused (the first stays) and kept as a problem,
  // which the program reports at start-up: false then.
  bool Add(ComponentType* type);
  // "" when every type has a name of its own; else one line naming each clash.
  std::string Problems() const;
  const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  std::unordered_map<std::string, ComponentType*> byName_;
  std::vector<std::string> clashes_;
};

// Reading one field value of type M from JSON. Specialised for the kinds a scene can set.
template <typename M, typename = void>
struct FieldCodec;

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <typename M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string* err) {
      return FieldCodec<M>::Read(j, ctx, static_cast<T&>(c).*member, err);
    };
    if constexpr (requires(M & m, const HandleRemap& r) { FieldCodec<M>::Remap(m, r); }) {
      f.remap = [member](Component& c, const HandleRemap& r) {
        FieldCodec<M>::Remap(static_cast<T&>(c).*member, r);
      };
    }
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Marks the type as an engine part (see ComponentType::builtIn).
  TypeBuilder& BuiltIn() {
    type_.builtIn = true;
    return *this;
  }

  // A field whose reading needs more than a plain codec (an enum by name, a derived setting).
  TypeBuilder& CustomField(std::string name,
                           std::function<bool(T&, const nlohmann::json&, FieldContext&, std::string*)> read,
                           std::function<void(T&, const HandleRemap&)> remap = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [read](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string* err) {
      return read(static_cast<T&>(c), j, ctx, err);
    };
    if (remap) f.remap = [remap](Component& c, const HandleRemap& r) { remap(static_cast<T&>(c), r); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& Op(std::string name, void (T::*fn)()) {
    return Add(std::move(name), ArgKind::kNone, [fn](T& t, const CallArg&) { (t.*fn)(); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(int)) {
    return Add(std::move(name), ArgKind::kInt, [fn](T& t, const CallArg& a) { (t.*fn)(std::get<int>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(float)) {
    return Add(std::move(name), ArgKind::kFloat,
               [fn](T& t, const CallArg& a) { (t.*fn)(std::get<float>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(bool)) {
    return Add(std::move(name), ArgKind::kBool, [fn](T& t, const CallArg& a) { (t.*fn)(std::get<bool>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(std::string)) {
    return Add(std::move(name), ArgKind::kText,
               [fn](T& t, const CallArg& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(const std::string&)) {
    return Add(std::move(name), ArgKind::kText,
               [fn](T& t, const CallArg& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(Node*)) {
    return Add(std::move(name), ArgKind::kNode,
               [fn](T& t, const CallArg& a) { (t.*fn)(std::get<Handle<Node>>(a).get()); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(std::shared_ptr<SoundClip>)) {
    return Add(std::move(name), ArgKind::kSound,
               [fn](T& t, const CallArg& a) { (t.*fn)(std::get<std::shared_ptr<SoundClip>>(a)); });
  }

 private:
  TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(T&, const CallArg&)> call) {
    OpInfo op;
    op.name = std::move(name);
    op.arg = kind;
    op.call = [call](Component& c, const CallArg& a) { call(static_cast<T&>(c), a); };
    type_.ops.push_back(std::move(op));
    return *this;
  }
  ComponentType& type_;
};

// The type record of T, built once from T::Describe.
template <typename T>
const ComponentType& TypeOf();

// Calls an operation by name with its argument; a missing operation or a wrong argument kind
// is logged and skipped. Returns whether the operation ran.
bool CallOperation(Component& target, std::string_view op, const CallArg& arg = {});

// Sets a node field that a scene file could set, from code, on a component whose class the caller
// does not know (a copied template's parts); null clears it. Returns whether the field took it.
bool SetNodeField(Component& target, std::string_view field, Node* node);

}  // namespace lip
