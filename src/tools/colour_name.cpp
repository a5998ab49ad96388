#include "tools/colour_name.h"

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "state/settings.h"

namespace lip {

void ColourName::Describe(TypeBuilder<ColourName>& t) {
  t.Field("label", &ColourName::label)
      .Field("tag", &ColourName::tag)
      .Field("title", &ColourName::title)
      .Field("step", &ColourName::step);
  t.Op("NameInTitle", &ColourName::NameInTitle);
}
LIP_COMPONENT(ColourName);

void ColourName::OnPointerDown(const PointerEventData&) {
  held_ = IsOn(Setting::kColourNames);
  heldFor_ = 0;
}

void ColourName::OnPointerUp(const PointerEventData&) {
  held_ = false;
  ShowTag(false);
}

// Counted in real frame time: a long press is the player's time, whatever the game's time scale.
void ColourName::OnFrame() {
  if (!held_) return;
  heldFor_ += Engine::Current().time().unscaledDeltaTime;
  if (heldFor_ < kHoldSeconds) return;
  held_ = false;
  ShowTag(true);
  // Reading a name must not pick the colour (nor open a locked one's offer) on release.
  EventSystem::Get().CancelClick();
}

void ColourName::OnDeactivate() {
  held_ = false;
  ShowTag(false);
}

void ColourName::ShowTag(bool shown) {
  if (Node* n = tag.get()) n->SetActive(shown);
}

void ColourName::NameInTitle() {
  Text* t = title.get();
  if (!t || !IsOn(Setting::kColourNames)) return;
  t->text = step.empty() ? label : step + ": " + label;
}

void ColourNameCue::Describe(TypeBuilder<ColourNameCue>& t) {
  t.Field("cue", &ColourNameCue::cue)
      .Field("text", &ColourNameCue::text)
      .Field("label", &ColourNameCue::label);
}
LIP_COMPONENT(ColourNameCue);

void ColourNameCue::OnActivate() {
  Node* shown = cue.get();
  if (!shown) return;
  bool on = IsOn(Setting::kColourNames);
  if (Text* t = text.get()) {
    on = on && !label.empty();
    if (on) t->text = label;
  }
  shown->SetActive(on);
}

void ColourNameCue::OnDeactivate() {
  if (Node* shown = cue.get(); shown && text.get()) shown->SetActive(false);
}

}  // namespace lip
