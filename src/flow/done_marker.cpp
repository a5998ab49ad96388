#include "flow/done_marker.h"

#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lip {

void Shop::Describe(TypeBuilder<Shop>& t) {
  t.Field("PlayerPrefName", &Shop::PlayerPrefName);
  t.Field("PlayerPrefvalue", &Shop::PlayerPrefvalue);
  t.Field("shopButton", &Shop::shopButton);
}
LIP_COMPONENT(Shop);

void Shop::OnActivate() {
  if (GetPrefs().GetInt(PlayerPrefName) != PlayerPrefvalue) return;
  if (!shopButton) {
    node()->SetActive(false);
    return;
  }
  if (Image* image = GetComponent<Image>()) image->greyscale = true;
  if (Button* button = GetComponent<Button>()) button->interactable = false;
}

}  // namespace lip
