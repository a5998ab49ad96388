// A node of the scene tree: name, active flags, parent and ordered children, transform, and the
// components attached to it. Nodes are owned by their parent, or by the engine when they are
// roots; a tree that no engine owns (a loaded template) is never live.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lip {

class Component;
class Engine;

class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;
  Node(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Active flags: a node is live when it and every ancestor are active and its tree is in a scene.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Hierarchy.
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const;  // nullptr (and a log line) when out of range
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsLastSibling();
  Node* root();
  // Moves this node under another parent (nullptr: to the roots of its engine's scene),
  // keeping its world placement or its local values.
  void SetParent(Node* parent, bool worldPositionStays = true);
  // A child by path of names separated by "/", first match in order.
  Node* Find(std::string_view path) const;
  // A node anywhere below (depth first, in order) by name.
  Node* FindDescendant(std::string_view name) const;
  bool IsChildOf(const Node* ancestor) const;
  // "root/child/grandchild".
  std::string Path() const;
  // Creates a new, empty child at the end of the children.
  Node* AddChild(std::string name);
  // Adds a detached tree as the last child (or at index).
  Node* AdoptChild(std::unique_ptr<Node> child, int index = -1);
  std::unique_ptr<Node> DetachChild(Node* child);

  // Transform: local values relative to the parent; world values through the parent chain.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkMoved();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkMoved();
  }
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Local "up" (y axis) in world space.
  Vec3 up() const;
  // Caches of world transforms (colliders) must not recompute every node every query: each change
  // of a node's local transform or parent takes a new stamp from one process-wide counter, so a
  // cache made at epoch E is stale exactly when some node of its parent chain has a stamp above E.
  uint64_t transformStamp() const { return transformStamp_; }
  static uint64_t transformEpoch() { return transformEpoch_; }

  // The rectangle of an interface element in its own units, around its pivot (0..1).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(
      std::string_view typeName);  // by registered name; nullptr and a log line if unknown
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The engine whose scene holds this tree, or nullptr for a detached tree.
  Engine* engine() const;
  bool keepAlive() const { return keepAlive_; }
  // Written by the content loader: the resource path a tree was loaded from.
  const std::string& sourcePath() const { return sourcePath_; }
  void set_sourcePath(std::string p) { sourcePath_ = std::move(p); }

  // A deep copy of this tree, detached, with references inside it pointing into the copy.
  std::unique_ptr<Node> CloneTree() const;

 private:
  friend class Engine;
  friend class Lifecycle;
  friend class Component;
  Component* AttachComponent(std::unique_ptr<Component> c);
  bool ParentChainLive() const;
  void MarkMoved() { transformStamp_ = ++transformEpoch_; }

  std::string name_;
  std::string sourcePath_;
  bool activeSelf_ = true;
  bool keepAlive_ = false;
  bool destroyed_ = false;
  Engine* engine_ = nullptr;  // set on roots owned by an engine
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  uint64_t transformStamp_ = ++transformEpoch_;
  inline static uint64_t transformEpoch_ = 0;
};

// Showing and hiding nodes a scene may leave unset: an unset node is simply skipped.
inline void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
inline void SetShown(const Handle<Node>& node, bool shown) { SetShown(node.get(), shown); }

}  // namespace lip
