#include "paint/step_layers.h"

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace lip {

void StepLayers::Describe(TypeBuilder<StepLayers>& t) {
  t.Field("first", &StepLayers::first).Field("later", &StepLayers::later);
}
LIP_COMPONENT(StepLayers);

void StepLayers::OnFirstRun() {
  for (const Handle<Node>& h : later)
    if (Node* layer = h.get()) layer->SetActive(false);
  if (ColorAppear* painter = first.get())
    ColorAppear::ca = painter;
  else
    LogWarning("design layers on \"{}\": no first painter", node()->Path());
}

}  // namespace lip
