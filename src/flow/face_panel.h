// The face panel of the play scene: its children are the face buttons (child i is face i + 1,
// each with a lock mark as child 0). Choosing a face greys its button, whitens the others, closes
// the panel and puts the face on the running level.
#pragma once

#include "platform/core/component.h"

namespace lip {

class FacePanel : public Component {
 public:
  Handle<Node> tick;  // may be none: a confirm button pressed after a choice
  Handle<Node> bg, button, nativeAd;

  static void Describe(TypeBuilder<FacePanel>& t);

  void FaceSelect();

 protected:
  void OnCreate() override;
};

// The face number of the button at child index `index` of its panel, as the shared state keeps it.
std::string FaceNumberText(int index);

}  // namespace lip
