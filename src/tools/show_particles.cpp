/*
 * Lights a burst at a point and puts the bursts out again when a class-wide timer runs down.
 * OnFirstRun must have copied the scene's list into the pool before a call can find an effect;
 * until then calls only log a warning.
 */
#include "tools/show_particles.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "tools/triger_anim.h"

namespace lip {

std::vector<Handle<Node>> ShowParticles::_particles;
bool ShowParticles::isDone = true;
float ShowParticles::countTime = 0;
float ShowParticles::timeTotal = 0;

void ShowParticles::ResetForTests() {
  _particles.clear();
  isDone = true;
  countTime = 0;
  timeTotal = 0;
}

void ShowParticles::Describe(TypeBuilder<ShowParticles>& t) {
  t.Field("particles", &ShowParticles::particles);
  t.Op("Celebration", &ShowParticles::CelebrationOp);
}
LIP_COMPONENT(ShowParticles);

namespace {
Node* Effect(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ShowParticles::_particles.size()) {
    LogWarning("burst pool: no effect {}", index);
    return nullptr;
  }
  return ShowParticles::_particles[static_cast<size_t>(index)].get();
}
}  // namespace

void ShowParticles::OnFirstRun() {
  _particles = particles;
  countTime = 0;
}

void ShowParticles::ClickCall(Vec3 position) {
  timeTotal = 0.5f;
  if (Node* effect = Effect(GameRandom().Range(0, kBursts))) {
    effect->SetPosition(position);
    effect->SetActive(true);
  }
  // Each timed call restarts the one shared timer: after clicks at 0 and 0.3 seconds, both bursts
  // go out at about 0.8.
  countTime = 0;
  isDone = false;
}

// Leaves the timer alone, so a burst lit here stays until a timed call runs out, and effect 8 is
// outside that sweep altogether.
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
  if (countTime < timeTotal) return;
  isDone = true;
  for (int i = 0; i < kBursts; ++i)
    if (Node* effect = Effect(i)) effect->SetActive(false);
}

}  // namespace lip
