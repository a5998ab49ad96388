// The walks that bring a node tree to life and take it out of life, in tree order.
#pragma once

namespace lip {

class Node;
class Component;
class Engine;

class Lifecycle {
 public:
  // The node has just become live: create (once) and activate its components, its engine parts
  // first and then the others in order, then its active children.
  static void Enliven(Node* node, Engine& engine);
  // The node has just stopped being live: deactivate its live components, stop the routines of
  // all of them, then the same below.
  static void Deaden(Node* node, Engine& engine);
  // Create and activate one component whose node is live.
  static void Start(Component* c, Engine& engine);
  static void Activate(Component* c, Engine& engine);
  static void Deactivate(Component* c, Engine& engine);
  // Destroy for a component that was created; its calls and routines go with it.
  static void Finish(Component* c, Engine& engine);
};

}  // namespace lip
