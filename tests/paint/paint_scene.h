// What the painters' small scenes share: the game's state as a fresh process has it and a main
// camera on the 720 x 1280 reference screen, 100 texels per unit, looking at the origin.
#pragma once

#include "common/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace lip::test {

inline Node* AddReferenceCamera(Engine& engine) {
  Node* cam = engine.CreateNode("Main Camera");
  cam->AddComponent<Camera>();
  cam->SetLocalPosition({0, 0, -10});
  return cam;
}

}  // namespace lip::test
