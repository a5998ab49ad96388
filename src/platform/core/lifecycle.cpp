#include "platform/core/lifecycle.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace lip {

void Lifecycle::Start(Component* c, Engine& engine) {
  if (c->destroyed_) return;
  if (!c->created_) {
    c->created_ = true;
    c->OnCreate();
  }
  // The create step may have switched things off again.
  if (c->enabled_ && !c->destroyed_ && c->node_->activeInHierarchy()) Activate(c, engine);
}

void Lifecycle::Activate(Component* c, Engine& engine) {
  if (c->live_ || c->destroyed_) return;
  c->live_ = true;
  engine.OnBecameLive(c);
  c->OnActivate();
  if (!c->firstRunDone_ && c->live_) engine.QueueFirstRun(c);
}

void Lifecycle::Deactivate(Component* c, Engine& engine) {
  if (!c->live_) return;
  c->live_ = false;
  engine.OnStoppedLive(c);
  c->OnDeactivate();
}

void Lifecycle::Enliven(Node* node, Engine& engine) {
  // The node's engine parts first, so that the game components' create and activate steps find
  // its sound source, particle system and renderers already usable; then the rest in order.
  // Indices, not iterators: a step may add components or children.
  for (bool builtIns : {true, false}) {
    for (size_t i = 0; i < node->components_.size(); ++i) {
      if (!node->activeInHierarchy()) return;
      Component* c = node->components_[i].get();
      if (c->type().builtIn == builtIns) Start(c, engine);
    }
  }
  for (size_t i = 0; i < node->children_.size(); ++i) {
    if (!node->activeInHierarchy()) return;
    Node* child = node->children_[i].get();
    if (child->activeSelf_ && !child->destroyed_) Enliven(child, engine);
  }
}

void Lifecycle::Deaden(Node* node, Engine& engine) {
  for (size_t i = 0; i < node->components_.size(); ++i) {
    Component* c = node->components_[i].get();
    Deactivate(c, engine);
    engine.StopRoutines(c);
  }
  for (size_t i = 0; i < node->children_.size(); ++i) {
    Node* child = node->children_[i].get();
    if (child->activeSelf_) Deaden(child, engine);
  }
}

void Lifecycle::Finish(Component* c, Engine& engine) {
  if (c->destroyed_) return;
  Deactivate(c, engine);
  engine.StopRoutines(c);
  engine.CancelCalls(c, "");
  c->destroyed_ = true;
  if (c->created_) c->OnDestroy();
}

}  // namespace lip
