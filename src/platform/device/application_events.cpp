/*
 * Turns a change of the pause or focus state into calls on listening components: a setter stores
 * the new state, then Tell gathers the listeners from each root and calls them.
 */
#include "platform/device/application_events.h"

#include <vector>

#include "platform/core/component.h"

namespace lip {
namespace {

// Parents come before their children; an inactive node cuts off its whole subtree.
void Collect(const Node& node, std::vector<Handle<Component>>& out) {
  if (!node.activeInHierarchy()) return;
  for (const auto& c : node.components())
    if (c->live() && dynamic_cast<ApplicationEvents*>(c.get())) out.push_back(c.get());
  for (const auto& child : node.children()) Collect(*child, out);
}

}  // namespace

template <typename Call>
void Application::Tell(Call call) {
  // Listeners are gathered first: a listener may change the tree (destroy a node, open a dialog).
  std::vector<Handle<Component>> listeners;
  for (Node* root : engine_.Roots()) Collect(*root, listeners);
  for (const auto& h : listeners)
    if (Component* c = h.get(); c && c->live()) call(*dynamic_cast<ApplicationEvents*>(c));
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Stored before the calls, so a listener that reads paused() sees the new state.
  paused_ = paused;
  Tell([paused](ApplicationEvents& e) { e.OnApplicationPause(paused); });
}

void Application::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Tell([focused](ApplicationEvents& e) { e.OnApplicationFocus(focused); });
}

}  // namespace lip
