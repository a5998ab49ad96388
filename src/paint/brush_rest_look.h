// Where the resting brush is drawn. The brush waits at its rest point and paints where its node
// is; at rest on a face that point lies on the model's left eye, so while the brush waits there
// its picture and its glow are drawn a little aside, by the face's edge (a press on the picture
// picks the brush up, as a press on its own point does). They slide back onto the node as the
// brush leaves its rest, so a held brush is drawn, and paints, exactly where it is.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class BrushRestLook : public Component {
 public:
  Vec3 rest{-1.5f, 1.2f, 0};        // the painters' rest point (mirrored with them for the left hand)
  Vec2 aside{-1.1f, 0.3f};          // world units the look is drawn off its rest; x away from the face
  float reach = 0.6f;               // within this distance of the rest the look is (partly) aside
  std::vector<Handle<Node>> drawn;  // the picture and the glow

  static void Describe(TypeBuilder<BrushRestLook>& t);

  // The world point the resting brush is drawn (and picked up) at.
  Vec3 DrawnRest() const;

 protected:
  void OnFirstRun() override;
  void OnLateFrame() override;

 private:
  Vec2 AsideNow() const;
  std::vector<Vec3> home_;
  bool ready_ = false;
};

}  // namespace lip
