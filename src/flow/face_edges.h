// The face picture's own background carried out to the sides of a screen wider than the picture
// (a tablet): two bands beside the face, each its picture's outermost column drawn out to the
// edge of the camera's whole view, so the backdrop and the shoulders run on instead of stopping
// at flat bands. The bands are the node's children 0 (left) and 1 (right); they follow the face
// the player picks, and stay out of the photo frame (they show only while the face is in the world).
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace lip {

struct Sprite;
class Texture;

class FaceEdges : public Component {
 public:
  static void Describe(TypeBuilder<FaceEdges>& t);

 protected:
  void OnFirstRun() override { Fit(); }
  void OnLateFrame() override { Fit(); }

 private:
  void Fit();
  const Texture* fittedTo_ = nullptr;
  float fittedWidth_ = -1;
};

}  // namespace lip
