// The phone's back key in scenes that have no menu of their own (the mini-games): it leads to a
// scene by build index, as the home button does.
#pragma once

#include "platform/core/component.h"

namespace lip {

class BackKeyLoad : public Component {
 public:
  int buildIndex = 3;  // the main selection

  static void Describe(TypeBuilder<BackKeyLoad>& t);

 protected:
  void OnFrame() override;
};

}  // namespace lip
