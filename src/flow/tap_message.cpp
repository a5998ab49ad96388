#include "flow/tap_message.h"

#include "platform/core/engine.h"
#include "platform/ui/input.h"
#include "state/touch.h"

namespace lip {

void AdsClick::Describe(TypeBuilder<AdsClick>& t) {
  t.Field("TragetObject", &AdsClick::TragetObject);
  t.Field("SendMessageToTraget", &AdsClick::SendMessageToTraget);
}
LIP_COMPONENT(AdsClick);

void AdsClick::OnFrame() {
  Input& input = Input::Get();
  if (input.touchCount() < 1 || input.GetTouch(0)->phase != TouchPhase::Began) return;
  if (!Utility::isClicked_2D(node())) return;
  if (Node* target = TragetObject.get()) Engine::Current().SendMessage(target, SendMessageToTraget);
}

}  // namespace lip
