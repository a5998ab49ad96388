// A text label in the node's rectangle. Texts never take touches: a label on a button lets the
// press through to the button's image.
#pragma once

#include <string>

#include "platform/render/renderer.h"

namespace lip {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

class Text : public Renderer {
 public:
  std::string text;
  int fontSize = 32;  // in the node's units (reference pixels on a canvas)
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  bool bold = false;
  // A title that must stay on one line in its rectangle: a narrower screen shrinks its letters
  // rather than wrapping it out of its plate.
  bool oneLine = false;

  static void Describe(TypeBuilder<Text>& t);
  void BuildDraw(DrawContext& ctx) override;
};

}  // namespace lip
