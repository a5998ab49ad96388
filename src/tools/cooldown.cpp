/*
 * Lowers an image's fill each frame, in proportion to the frame time, while a flag is on.
 */
#include "tools/cooldown.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace lip {

void Cooldown::Describe(TypeBuilder<Cooldown>& t) {
  t.Field("cooldown", &Cooldown::cooldown).Field("coolingDown", &Cooldown::coolingDown).Field("waitTime", &Cooldown::waitTime);
}
LIP_COMPONENT(Cooldown);

void Cooldown::OnFrame() {
  // The waitTime test also keeps the division below from dividing by zero.
  if (!coolingDown || waitTime <= 0) return;
  if (Image* image = cooldown.get())
    image->SetFillAmount(image->fillAmount() - Engine::Current().time().deltaTime / waitTime);
}

}  // namespace lip
