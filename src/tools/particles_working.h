// The celebration-particles node: a completed design switches it on, and it switches itself off
// (or destroys itself) a few seconds later. The node activated last is the shared one (`g`) that
// design levels without a next step use.
#pragma once

#include "platform/core/component.h"

namespace lip {

class ParticlesWorking : public Component {
 public:
  int RestartTime = 3;
  bool isDistroy = false;
  bool endParticle = false;
  static Handle<Node> g;

  static void Describe(TypeBuilder<ParticlesWorking>& t);
  void stop();
  void Distroy();

 protected:
  void OnActivate() override;
};

}  // namespace lip
