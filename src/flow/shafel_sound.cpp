/*
 * Starts two moves along x on request, one node to 0 and the other to -10; an unset handle skips
 * only its own move.
 */
#include "flow/shafel_sound.h"

#include "platform/anim/tween.h"

namespace lip {

void ShafelSound::Describe(TypeBuilder<ShafelSound>& t) {
  t.Field("g1", &ShafelSound::g1);
  t.Field("g2", &ShafelSound::g2);
  t.Op("Delay", &ShafelSound::Delay);
}
LIP_COMPONENT(ShafelSound);

void ShafelSound::Delay() {
  Tweens& tweens = Tweens::Get();
  if (Node* a = g1.get()) tweens.MoveX(a, 0, 1.0f);
  if (Node* b = g2.get()) tweens.MoveX(b, -10, 1.0f);
}

}  // namespace lip
