#include "paint/celebration.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "state/app_controller.h"
#include "state/level_end.h"

namespace lip {

void ParticlesWorking::Describe(TypeBuilder<ParticlesWorking>& t) {
  t.Field("RestartTime", &ParticlesWorking::RestartTime)
      .Field("isDistroy", &ParticlesWorking::isDistroy)
      .Field("endParticle", &ParticlesWorking::endParticle);
  t.Op("stop", &ParticlesWorking::stop).Op("Distroy", &ParticlesWorking::Distroy);
}
LIP_COMPONENT(ParticlesWorking);

void ParticlesWorking::OnActivate() {
  // The first celebration after a scene load is silent: g still points into the old scene.
  if (g) AppController::soundCheck(node());
  // Set after the test above, so that test sees the node of the previous celebration and not this
  // one.
  g = node();
  // These strings have to stay the same as the operation names registered in Describe.
  Invoke(isDistroy ? "Distroy" : "stop", static_cast<float>(RestartTime));
}

void ParticlesWorking::stop() { node()->SetActive(false); }

void ParticlesWorking::Distroy() { Engine::Current().Destroy(node()); }

void ShowParticles::ResetForTests() { g_gameState.showParticles = {}; }

void ShowParticles::Describe(TypeBuilder<ShowParticles>& t) {
  t.Field("particles", &ShowParticles::particles);
  t.Op("Celebration", &ShowParticles::CelebrationOp);
}
LIP_COMPONENT(ShowParticles);

namespace {
Node* Effect(int index) {
  // Covers calls made before the first run, when the pool is still empty, and pools shorter than
  // the index asked for.
  if (index < 0 || static_cast<size_t>(index) >= ShowParticles::_particles.size()) {
    LogWarning("burst pool: no effect {}", index);
    return nullptr;
  }
  return ShowParticles::_particles[static_cast<size_t>(index)].get();
}
}  // namespace

void ShowParticles::OnFirstRun() {
  // Replaces the pool instead of adding to it, so handles from an earlier scene are dropped.
  _particles = particles;
  countTime = 0;
}

void ShowParticles::ClickCall(Vec3 position) {
  timeTotal = 0.5f;
  if (Node* effect = Effect(GameRandom().Range(0, kBursts))) {
    effect->SetPosition(position);
    effect->SetActive(true);
  }
  // Restarts the wait for all bursts: with clicks at 0 s and 0.4 s, both effects are hidden at
  // about 0.9 s.
  countTime = 0;
  isDone = false;
}

// Leaves the timer alone. OnFrame hides an effect started here only if its index is below kBursts
// and a timed burst runs out.
void ShowParticles::ClickCall(Vec3 position, int index) {
  if (Node* effect = Effect(index)) {
    effect->SetPosition(position);
    effect->SetActive(true);
  }
}

void ShowParticles::Celebration() {
  if (Node* effect = Effect(kCelebrationEffect)) effect->SetActive(true);
  trigerAnim::PlayCheer();
}

void ShowParticles::OnFrame() {
  if (isDone) return;
  countTime += Engine::Current().time().deltaTime;
  // One timer serves all the bursts, so they are hidden together once it runs out, whichever of
  // them were started.
  if (countTime < timeTotal) return;
  isDone = true;
  for (int i = 0; i < kBursts; ++i)
    if (Node* effect = Effect(i)) effect->SetActive(false);
}

void trigerAnim::ResetForTests() { g_gameState.trigerAnim = {}; }

void trigerAnim::Describe(TypeBuilder<trigerAnim>& t) {
  t.Field("position", &trigerAnim::position);
  t.Op("end", &trigerAnim::end);
}
LIP_COMPONENT(trigerAnim);

void trigerAnim::OnFirstRun() {
  _position = position;
  anim = GetComponent<Animator>();
  if (Animator* a = anim.get()) a->SetTrigger("start");
  _transform = node();
  node()->SetActive(false);
}

void trigerAnim::PlayCheer() {
  // A sequence under way keeps its place, while a new one begins at the first position.
  if (!play) count = 0;
  Node* cheer = _transform.get();
  if (!cheer || count < 0 || static_cast<size_t>(count) >= _position.size()) {
    LogWarning("cheer: nothing to play");
    play = false;
    return;
  }
  cheer->SetPosition(_position[static_cast<size_t>(count)]);
  if (Animator* a = anim.get()) a->SetTrigger("start");
  play = true;
}

// Moves the cheer on by one place. With three positions count goes 0, 1, 2, and the third call
// makes it 3, which clears play so that the next PlayCheer starts over from 0.
void trigerAnim::end() {
  ++count;
  if (static_cast<size_t>(count) < _position.size())
    PlayCheer();
  else
    play = false;
}

void CelebrationPause::Describe(TypeBuilder<CelebrationPause>& t) {
  t.Field("result", &CelebrationPause::result)
      .Field("confetti", &CelebrationPause::confetti)
      .Field("seconds", &CelebrationPause::seconds);
  t.Op("MatchingComplete", &CelebrationPause::MatchingComplete).Op("HandOn", &CelebrationPause::HandOn);
}
LIP_COMPONENT(CelebrationPause);

void CelebrationPause::MatchingComplete() {
  // A level ends once; a second message would only restart the wait.
  if (started_) return;
  started_ = true;
  // The level is done from its last step on: it counts now, so it is kept whatever comes next.
  LevelEnd::Count();
  if (Node* c = confetti.get()) {
    c->SetActive(true);
    AppController::soundCheck(c);
  }
  Invoke("HandOn", seconds);
}

void CelebrationPause::HandOn() {
  if (Node* r = result.get())
    Engine::Current().SendMessage(r, "MatchingComplete");
  else
    LogWarning("celebration of \"{}\": no result screen to hand on to", node()->Path());
}

}  // namespace lip
