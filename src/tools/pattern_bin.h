// The pattern panel's bin and its note, shown only while a pattern is on the lips: a pattern lies
// over the lip colour, so colours painted after it stay under it and undo does not take it off;
// the note says so beside the bin, which takes the pattern off. Sits on the node holding both
// and shows or hides its children each frame.
#pragma once

#include "platform/core/component.h"

namespace lip {

class PatternBin : public Component {
 public:
  Handle<Node> pattern;  // the lips' pattern layer: on while it shows and has a picture

  static void Describe(TypeBuilder<PatternBin>& t);
  bool patternOn() const;

 protected:
  void OnFirstRun() override { Show(); }
  void OnFrame() override { Show(); }

 private:
  void Show();
};

}  // namespace lip
