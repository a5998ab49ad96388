// Colour names for players who do not tell colours apart, while the "Colour names" setting is on:
// a swatch held down for a moment shows its colour's name on a small tag above it (and the press
// then picks nothing), and a picked colour names itself in its step's title.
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

}  // namespace lip
