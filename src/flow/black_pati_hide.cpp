/*
 * Switches off the Renderer and not the node, on each activation.
 */
#include "flow/black_pati_hide.h"

#include "platform/render/renderer.h"

namespace lip {

LIP_COMPONENT(BlackPatiHide);

void BlackPatiHide::OnActivate() {
  if (Renderer* picture = GetComponent<Renderer>()) picture->SetEnabled(false);
}

}  // namespace lip
