// The design's layers of a level all start with the level, so every painter has done its set-up
// (its mask, and the last one's choice of celebration) before any step is painted. A later step's
// set-up at its hand-over would come just after the finished step's celebration had started, and
// the last painter would take those very particles as its own and switch them off. This component
// sits on the last node of the level's lips (the face) and runs after the painters: the layers of
// the later steps then wait hidden for their hand-over, and the first step's painter is the
// current one.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace lip {

class ColorAppear;

class StepLayers : public Component {
 public:
  Handle<ColorAppear> first;        // the first step's painter
  std::vector<Handle<Node>> later;  // the later steps' layers, hidden until their hand-over

  static void Describe(TypeBuilder<StepLayers>& t);

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
