// Many pictures that stay where they are (the stickers placed on a face) drawn as one: the
// renderers below a FlatLayer whose items have not changed for a while are marked in the frame's
// list as runs of one flattened layer, which a front end draws from one kept picture and draws
// again (or adds to) only when one of them changes. A renderer that moves, turns or changes its
// look is drawn on its own in its place meanwhile, so only what changes costs a frame its time.
// Everything is decided from the draw lists alone, so every frame of a run is marked the same way
// whether the front end draws it or not.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"

namespace lip {

class FlatLayer : public Component {
 public:
  // Frames a renderer's items must stay the same before they join the layer: what comes and goes
  // quickly (a sticker's edit frame) never makes the layer be drawn again.
  int stillFrames = 30;

  static void Describe(TypeBuilder<FlatLayer>& t);
};

// The items one renderer added to a frame's list, and the flattened layer above it, if any.
struct DrawnSpan {
  size_t first = 0, end = 0;  // [first, end) of the list's items
  ObjectId renderer;
  const FlatLayer* flat = nullptr;  // valid for the frame
};

// Marks the runs of a frame's list, remembering from frame to frame how long each renderer's items
// have stayed the same.
class FlatLayerMarks {
 public:
  void Mark(DrawList& list, const std::vector<DrawnSpan>& spans);

 private:
  struct Seen {
    uint64_t look = 0;   // of all the renderer's items
    uint64_t since = 0;  // the frame they last changed
    uint64_t frame = 0;  // the last frame the renderer drew
  };
  std::unordered_map<ObjectId, Seen, ObjectIdHash> seen_;
  uint64_t frame_ = 0;
};

}  // namespace lip
