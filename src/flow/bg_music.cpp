/*
 * Passes its node to the shared sound check on creation.
 */
#include "flow/bg_music.h"

#include "state/app_controller.h"

namespace lip {

LIP_COMPONENT(BgMusic);

void BgMusic::OnCreate() { AppController::soundCheck(node()); }

}  // namespace lip
