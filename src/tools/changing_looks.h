// Particle effects that keep changing their look: `parentParticles` on a parent effect and
// `subParticles` on its sub-effects behave the same. At first run they put the effect on its
// drawing layer and order, then pick a new material from `fleeks` now and every `changeTiming`.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace lip {

class ChangingLooks : public Component {
 public:
  std::string sortingLayerName;
  int sortOrder = 0;
  std::vector<Material> fleeks;
  float changeTiming = 1;

  void ChnageMaterial();

  template <typename T>
  static void DescribeLooks(TypeBuilder<T>& t) {
    t.template Field<std::string>("sortingLayerName", &T::sortingLayerName)
        .template Field<int>("sortOrder", &T::sortOrder)
        .template Field<std::vector<Material>>("fleeks", &T::fleeks)
        .template Field<float>("changeTiming", &T::changeTiming);
    t.Op("ChnageMaterial", &T::ChnageMaterial);
  }

 protected:
  void OnFirstRun() override;
};

class parentParticles : public ChangingLooks {
 public:
  static void Describe(TypeBuilder<parentParticles>& t) { DescribeLooks(t); }
};

class subParticles : public ChangingLooks {
 public:
  static void Describe(TypeBuilder<subParticles>& t) { DescribeLooks(t); }
};

}  // namespace lip
