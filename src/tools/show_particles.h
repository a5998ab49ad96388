// A pool of burst effects shown at a point, and the big celebration with the cheer. The pool is
// class-wide: the operations work on the pool whose node ran first last.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class ShowParticles : public Component {
 public:
  std::vector<Handle<Node>> particles;  // at least 9: 0-7 bursts, 8 the celebration

  static std::vector<Handle<Node>> _particles;
  static bool isDone;
  static float countTime;
  static float timeTotal;
  static void ResetForTests();

  static constexpr int kBursts = 8;
  static constexpr int kCelebrationEffect = 8;

  static void Describe(TypeBuilder<ShowParticles>& t);
  static void ClickCall(Vec3 position);
  static void ClickCall(Vec3 position, int index);
  static void Celebration();

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  // Animation events reach the class-wide celebration through this.
  void CelebrationOp() { Celebration(); }
};

}  // namespace lip
