// Free style's brush sizes on the tool bar: three buttons (the node's children 0, 1, 2: small,
// medium, large) that size the stamp of the lips', blush's and eye shadow's painters together, each
// from its own size (its stampScale as the scene sets it). The medium size is the painter's own
// stamp and the one a board starts with; the choice lasts while
// the board does. The chosen button cannot be pressed again (it shows as chosen).
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"

namespace lip {

class ColorAppear;

class BrushSizes : public Component {
 public:
  std::vector<Handle<ColorAppear>> painters;
  static constexpr std::array<float, 3> kScales = {0.6f, 1.0f, 1.6f};
  static constexpr int kStartSize = 1;

  static void Describe(TypeBuilder<BrushSizes>& t);

  void Choose(int size);
  int chosen() const { return chosen_; }

 protected:
  void OnFirstRun() override;

 private:
  int chosen_ = kStartSize;
  std::vector<float> ownScales_;  // each painter's stampScale as the scene set it
};

}  // namespace lip
