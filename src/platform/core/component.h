// The base of every behaviour attached to a node, and its lifecycle.
//
// Steps (see the engine rules): create once when the node is first live (even when disabled),
// activate each time the component becomes live, first run once before its first frame step,
// frame step and late frame step each frame while live, deactivate each time it stops being
// live, destroy once for components that were ever created.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/call_arg.h"
#include "platform/core/component_type.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace lip {

class Engine;
class Routine;
using RoutineId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  Node* node() const { return node_; }
  const ComponentType& type() const { return *type_; }
  const std::string& name() const;  // the node's name, as the common engines report it

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Live: enabled and the node live.
  bool live() const { return live_; }
  bool created() const { return created_; }

  // Scheduled calls of this component's own operations by name, in scaled game time.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float rate);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;

  // Timed routines; they stop for good when the node is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  template <typename T>
  T* GetComponent() const {
    return node_->GetComponent<T>();
  }

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstRun() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Engine;
  friend class Lifecycle;
  template <typename T>
  friend const ComponentType& TypeOf();

  Node* node_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool firstRunDone_ = false;
  bool firstRunQueued_ = false;
  bool destroyed_ = false;
  int liveSlot_ = -1;  // place in the engine's list of live components
};

template <typename T>
const ComponentType& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static ComponentType* type = [] {
    auto* t = new ComponentType();
    t->type = typeid(T);
    t->create = [] {
      auto c = std::make_unique<T>();
      static_cast<Component&>(*c).type_ = type;
      return std::unique_ptr<Component>(std::move(c));
    };
    t->clone = [](const Component& source) {
      auto c = std::make_unique<T>(static_cast<const T&>(source));
      static_cast<Component&>(*c).type_ = type;
      return std::unique_ptr<Component>(std::move(c));
    };
    TypeBuilder<T> builder(*t);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return t;
  }();
  return *type;
}

template <typename T>
bool RegisterComponentType(const char* name) {
  auto& type = const_cast<ComponentType&>(TypeOf<T>());
  type.name = name;
  ComponentRegistry::Get().Add(&type);
  return true;
}

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*c).type_ = &TypeOf<T>();
  return static_cast<T*>(AttachComponent(std::move(c)));
}

template <typename T>
T* Node::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent())
    if (T* t = n->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace lip

// Registers a component class under its own name (the name scene files use).
#define LIP_COMPONENT(T) \
  [[maybe_unused]] static const bool lip_component_registered_##T = ::lip::RegisterComponentType<T>(#T)

#include "platform/core/field_codecs.h"
