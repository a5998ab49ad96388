// The left-handed layout of the play and free-style scenes: with the setting on, the brush rests
// and the tools sit on the other side. The scene lists what moves; when the component's node is
// created (at scene start, or as the level's template is copied in, before any painter's first
// run) each listed node's x is mirrored about the screen's centre line, and so are the painters'
// and the hint's brush rests. With the setting off nothing changes.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class BrushHint;
class BrushRestLook;
class ColorAppear;

class LeftHandLayout : public Component {
 public:
  std::vector<Handle<Node>> nodes;            // local x mirrored (and an edge anchor's offset)
  std::vector<Handle<ColorAppear>> painters;  // brush rest mirrored
  Handle<BrushHint> hint;                     // brush rest mirrored
  Handle<BrushRestLook> brushLook;            // brush rest mirrored (it is drawn aside the other way)

  static void Describe(TypeBuilder<LeftHandLayout>& t);

  static Vec3 Mirrored(Vec3 p) { return {-p.x, p.y, p.z}; }
  // Mirrors everything listed, whatever the setting (the scene start asks the setting first).
  void Mirror();

 protected:
  void OnCreate() override;
};

}  // namespace lip
