#include "tools/changing_looks.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

namespace lip {

LIP_COMPONENT(parentParticles);
LIP_COMPONENT(subParticles);

void ChangingLooks::OnFirstRun() {
  if (Renderer* r = GetComponent<Renderer>()) r->sortingLayer = Renderer::LayerByName(sortingLayerName);
  if (ParticleSystem* p = GetComponent<ParticleSystem>()) p->sortingOrder = sortOrder;
  // A rate this small is a programming error of the scheduler; such an effect keeps its first look.
  ChnageMaterial();
  if (changeTiming > 0.00001f) InvokeRepeating("ChnageMaterial", changeTiming, changeTiming);
}

void ChangingLooks::ChnageMaterial() {
  ParticleSystem* p = GetComponent<ParticleSystem>();
  if (!p || fleeks.empty()) return;
  p->SetMaterial(fleeks[static_cast<size_t>(GameRandom().Range(0, static_cast<int>(fleeks.size())))]);
}

}  // namespace lip
