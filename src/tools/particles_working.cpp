#include "tools/particles_working.h"

#include "platform/core/engine.h"
#include "state/app_controller.h"

namespace lip {

Handle<Node> ParticlesWorking::g;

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
  g = node();
  Invoke(isDistroy ? "Distroy" : "stop", static_cast<float>(RestartTime));
}

void ParticlesWorking::stop() { node()->SetActive(false); }

void ParticlesWorking::Distroy() { Engine::Current().Destroy(node()); }

}  // namespace lip
