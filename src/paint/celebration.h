// The celebration: particles when a design completes, the bursts an animation asks for, and the
// cheer that hops through its places.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "state/game_state.h"

namespace lip {

// The celebration-particles node: a completed design switches it on, and it switches itself off
// (or destroys itself) a few seconds later. The node activated last is the shared one (`g`) that
// design levels without a next step use.
class ParticlesWorking : public Component {
 public:
  int RestartTime = 3;
  bool isDistroy = false;
  bool endParticle = false;
  static inline Handle<Node>& g = g_gameState.particlesWorking.g;

  static void Describe(TypeBuilder<ParticlesWorking>& t);
  void stop();
  void Distroy();

 protected:
  void OnActivate() override;
};

// A pool of burst effects shown at a point, and the big celebration with the cheer. The pool is
// class-wide: the operations work on the pool whose node ran first last.
class ShowParticles : public Component {
 public:
  std::vector<Handle<Node>> particles;  // at least 9: 0-7 bursts, 8 the celebration

  static inline std::vector<Handle<Node>>& _particles = g_gameState.showParticles._particles;
  static inline bool& isDone = g_gameState.showParticles.isDone;
  static inline float& countTime = g_gameState.showParticles.countTime;
  static inline float& timeTotal = g_gameState.showParticles.timeTotal;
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

// The cheer: an animation that hops through a list of places, one cheer at each.
class Animator;

class trigerAnim : public Component {
 public:
  std::vector<Vec3> position;

  static inline std::vector<Vec3>& _position = g_gameState.trigerAnim._position;
  static inline Handle<Animator>& anim = g_gameState.trigerAnim.anim;
  static inline Handle<Node>& _transform = g_gameState.trigerAnim._transform;
  static inline bool& play = g_gameState.trigerAnim.play;
  static inline int& count = g_gameState.trigerAnim.count;
  static void ResetForTests();

  static void Describe(TypeBuilder<trigerAnim>& t);
  static void PlayCheer();
  void end();

 protected:
  void OnFirstRun() override;
};

// The finished look's moment: the last step's painter hands the end of the level here instead of
// straight to the result screen. The confetti goes off at once, and the result follows after
// `seconds`, so the player sees the finished lips before the dialog and the photo cover them.
class CelebrationPause : public Component {
 public:
  Handle<Node> result;    // receives "MatchingComplete" after the pause
  Handle<Node> confetti;  // switched on, with its sound, as the pause starts
  float seconds = 1.5f;

  static void Describe(TypeBuilder<CelebrationPause>& t);
  void MatchingComplete();
  void HandOn();

 private:
  bool started_ = false;
};

}  // namespace lip
