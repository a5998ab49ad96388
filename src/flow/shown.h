// Showing and hiding nodes a scene may leave unset: an unset node is simply skipped.
#pragma once

#include "platform/core/node.h"

namespace lip {

inline void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
inline void SetShown(const Handle<Node>& node, bool shown) { SetShown(node.get(), shown); }

}  // namespace lip
