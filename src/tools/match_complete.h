// The result screen of a matching level, started by the last painter's "MatchingComplete".
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace lip {

class MatchComplete : public Component {
 public:
  std::vector<Handle<Node>> active;    // shown, each with its sound
  std::vector<Handle<Node>> deaAtive;  // hidden
  Handle<Node> hand;

  static void Describe(TypeBuilder<MatchComplete>& t);
  void MatchingComplete();
};

}  // namespace lip
