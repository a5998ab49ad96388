/*
 * Polls the back key each frame; a release, unless a dialog is up, runs the node's sound check
 * before it requests the scene load.
 */
#include "flow/back_key.h"

#include "platform/core/engine.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"

namespace lip {

void BackKeyLoad::Describe(TypeBuilder<BackKeyLoad>& t) { t.Field("buildIndex", &BackKeyLoad::buildIndex); }
LIP_COMPONENT(BackKeyLoad);

void BackKeyLoad::OnFrame() {
  if (AppController::IsDialog || !Input::Get().backReleased()) return;
  AppController::soundCheck(node());
  Engine::Current().LoadScene(buildIndex);
}

}  // namespace lip
