// Colour names for players who do not tell colours apart, while the "Colour names" setting is on:
// a swatch held down for a moment shows its colour's name on a small tag above it (and the press
// then picks nothing), a picked colour names itself in its step's title, each level swatch wears
// a mark of its own (its name's first letters) and the target card names the step's colour.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class Text;

class ColourName : public Component, public PointerHandler {
 public:
  std::string label;   // "Rose gold"
  Handle<Node> tag;    // the name tag above the swatch, hidden until a long press
  Handle<Text> title;  // the step's title, or none (free style has no steps)
  std::string step;    // the title's start, "Step 2 of 3"

  static constexpr float kHoldSeconds = 0.45f;

  static void Describe(TypeBuilder<ColourName>& t);
  uint32_t handledPointerEvents() const override { return kPointerDown | kPointerUp; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;

  // Bound to the swatch's click: the step's title names the picked colour.
  void NameInTitle();

 protected:
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void ShowTag(bool shown);
  bool held_ = false;
  float heldFor_ = 0;
};

// What shows only while the setting is on, from the moment its node comes: a swatch's mark, or the
// target card's name of the step's colour (`text` given `label`; a step with no colour, a pattern,
// names none). A name shared by the steps goes with its step.
class ColourNameCue : public Component {
 public:
  Handle<Node> cue;
  Handle<Text> text;  // or none: the cue shows as it is
  std::string label;

  static void Describe(TypeBuilder<ColourNameCue>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace lip
