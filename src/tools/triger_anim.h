// The cheer: an animation that hops through a list of places, one cheer at each.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class Animator;

class trigerAnim : public Component {
 public:
  std::vector<Vec3> position;

  static std::vector<Vec3> _position;
  static Handle<Animator> anim;
  static Handle<Node> _transform;
  static bool play;
  static int count;
  static void ResetForTests();

  static void Describe(TypeBuilder<trigerAnim>& t);
  static void PlayCheer();
  void end();

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
