/*
 * Draws a new background number on each activation.
 */
#include "flow/bg_change.h"

#include <string>

#include "flow/picture.h"
#include "platform/core/random.h"
#include "platform/services/services.h"

namespace lip {

LIP_COMPONENT(BgChange);

void BgChange::OnActivate() {
  // With kBackgrounds at 5 the call is Range(1, 6), matching names that start at bg1.
  int k = GameRandom().Range(1, kBackgrounds + 1);
  SetPicture(node(), GetResources().LoadSprite("0 loading/bg/bg" + std::to_string(k)));
}

}  // namespace lip
