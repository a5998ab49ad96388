/*
 * Keeps the scene tree consistent while nodes are switched, moved, searched and copied. Whether a
 * node is live is not stored but worked out by climbing to the root, whose engine_ decides.
 * Operations that can change it therefore finish the change to the tree first and then let
 * Lifecycle walk the affected part. World transforms are worked out the same way, by recursion
 * through the parents, and changes of placement take a new stamp through MarkMoved.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"

namespace lip {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, so every component is gone before the node it points to.
  children_.clear();
  components_.clear();
}

// At the root the question becomes whether an engine owns the tree, so nothing in a detached tree
// is live, whatever its flags say.
bool Node::ParentChainLive() const { return parent_ ? parent_->activeInHierarchy() : engine_ != nullptr; }

bool Node::activeInHierarchy() const { return activeSelf_ && !destroyed_ && ParentChainLive(); }

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasLive = activeInHierarchy();
  activeSelf_ = active;
  bool nowLive = activeInHierarchy();
  // Below an inactive parent only the flag changes. The components follow later, when the parent
  // goes live and Enliven reaches this node.
  if (wasLive == nowLive) return;
  Engine* e = engine();
  if (!e) return;
  if (nowLive)
    Lifecycle::Enliven(this, *e);
  else
    Lifecycle::Deaden(this, *e);
}

Node* Node::child(size_t index) const {
  if (index >= children_.size()) {
    LogWarning("node \"{}\" has no child {} (it has {})", name_, index, children_.size());
    return nullptr;
  }
  return children_[index].get();
}

// Roots have no parent list, so their place comes from the engine's list. A detached root gives 0.
int Node::siblingIndex() const {
  if (!parent_) {
    if (Engine* e = engine()) {
      auto roots = e->Roots();
      for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return static_cast<int>(i);
    }
    return 0;
  }
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == from) return;
  // Ownership is taken out before the erase, which would otherwise destroy the node. Since the
  // insert follows the erase, index is the final place: moving A to 2 in A B C D gives B C D, then
  // B C A D.
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

// Passes one past the last index and relies on the clamp in SetSiblingIndex.
void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Engine* Node::engine() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->engine_;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A node below itself would form a loop that no climb to the root could leave. IsChildOf does
  // not count the node itself, hence the separate test.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    LogWarning("node \"{}\" cannot be put below itself", name_);
    return;
  }
  // Looked up before detaching, since the path to the engine runs through the old parent.
  Engine* e = engine();
  if (!e && newParent) e = newParent->engine();
  // World values depend on the old parent chain, so they must be read before it is cut.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasLive = activeInHierarchy();

  std::unique_ptr<Node> self;
  if (parent_) {
    self = parent_->DetachChild(this);
  } else if (engine_) {
    self = engine_->DetachRoot(this);
  } else {
    // Neither a parent nor an engine owns this node, so there is no owning pointer to hand over.
    // Nothing has been changed yet.
    LogWarning("a detached root node \"{}\" cannot be moved; copy it instead", name_);
    return;
  }
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    parent_ = newParent;
  } else if (e) {
    e->AdoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // Divides the old world scale by the new parent's, axis by axis: 6 under a parent of 3 becomes
    // 2. An axis the parent scales to 0 cannot be recovered and gets 0.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Needed even when the local values stay, because a new parent alone changes the world
  // placement.
  MarkMoved();
  bool nowLive = activeInHierarchy();
  // Comes after the placement, so create and activate steps see the final transform. Moving from
  // one live parent to another triggers neither walk, and the components keep running.
  if (e && wasLive != nowLive) {
    if (nowLive)
      Lifecycle::Enliven(this, *e);
    else
      Lifecycle::Deaden(this, *e);
  }
}

// Takes one name per call and hands the rest to the child; an empty path ends the search with the
// node itself. For "a/b" with two children named a, a first one without a b is passed over and the
// second is tried. Leading slashes are dropped at each level, so "a//b" works like "a/b".
Node* Node::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return const_cast<Node*>(this);
  size_t slash = path.find('/');
  std::string_view part = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // First match in tree order that also holds the rest of the path.
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name_ == part)
      if (Node* found = c->Find(rest)) return found;
  return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    // Skips everything below a destroyed child as well.
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    if (Node* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Starts with the root's own name, whereas Find starts with the names of children. To look such a
// path up from the root, cut the first name off.
std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Node* Node::AddChild(std::string name) { return AdoptChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AdoptChild(std::unique_ptr<Node> child, int index) {
  Node* c = child.get();
  c->parent_ = this;
  // Only roots carry an engine pointer; below them engine() finds it by climbing.
  c->engine_ = nullptr;
  c->MarkMoved();
  if (index < 0 || index >= static_cast<int>(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  // Runs once the child is in place, because Enliven checks the live state through the parent
  // chain. The raw pointer is used since child has been moved from.
  if (Engine* e = engine(); e && c->activeInHierarchy()) Lifecycle::Enliven(c, *e);
  return c;
}

// Finds direct children only and gives nullptr for others. The caller owns the result, and
// dropping it destroys the subtree. No deactivation happens here: SetParent compares the live
// state itself after the move.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<Node> owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      owned->MarkMoved();
      return owned;
    }
  }
  return nullptr;
}

// Transform ---------------------------------------------------------------------------------

Vec3 Node::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(Quat world) {
  // World is parent * local, so local is the parent's inverse * world, in that order.
  SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * world : world);
}

Vec3 Node::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then move. With scale 2, a z turn of 90 degrees and position (10, 0, 0),
  // the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (10, 2, 0).
  Vec3 p = Rotate(localRotation_, Scale(localScale_, local)) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse, so the outermost ancestor comes first. An axis with scale 0
  // has no inverse and gives 0.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 q = Rotate(Inverse(localRotation_), p - localPosition_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 Node::up() const { return Rotate(rotation(), {0, 1, 0}); }

// Components --------------------------------------------------------------------------------

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Must be set before Start, which reads the node's live state through it. On a node that is not
  // live, starting waits for Enliven.
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (Engine* e = engine(); e && activeInHierarchy()) Lifecycle::Start(raw, *e);
  return raw;
}

Component* Node::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Get().Find(typeName);
  if (!type) {
    LogWarning("unknown component type \"{}\" on node \"{}\"", typeName, name_);
    return nullptr;
  }
  return AttachComponent(type->create());
}

Component* Node::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->type().name == typeName) return c.get();
  return nullptr;
}

// Copies in two passes. The first builds the nodes and components and records old id to new id;
// the second rewrites reference fields. They cannot be merged, as a field may point to something
// copied later.
std::unique_ptr<Node> Node::CloneTree() const {
  HandleRemap remap;
  std::vector<Component*> copies;
  // A std::function, so that the lambda can call itself for the children.
  std::function<std::unique_ptr<Node>(const Node&)> copy = [&](const Node& src) {
    auto n = std::make_unique<Node>(src.name_);
    n->sourcePath_ = src.sourcePath_;
    n->activeSelf_ = src.activeSelf_;
    n->localPosition_ = src.localPosition_;
    n->localRotation_ = src.localRotation_;
    n->localScale_ = src.localScale_;
    n->size_ = src.size_;
    n->pivot_ = src.pivot_;
    remap[src.id()] = n->id();
    for (const auto& c : src.components_) {
      if (c->destroyed_) continue;
      auto cc = c->type().clone(*c);
      // Linked by hand instead of through AttachComponent; the copy belongs to no engine, so
      // nothing starts until the tree is adopted.
      cc->node_ = n.get();
      remap[c->id()] = cc->id();
      copies.push_back(cc.get());
      n->components_.push_back(std::move(cc));
    }
    for (const auto& child : src.children_) {
      if (child->destroyed_) continue;
      auto cn = copy(*child);
      cn->parent_ = n.get();
      n->children_.push_back(std::move(cn));
    }
    return n;
  };
  auto tree = copy(*this);
  for (Component* c : copies)
    for (const FieldInfo& f : c->type().fields)
      if (f.remap) f.remap(*c, remap);
  return tree;
}

}  // namespace lip
