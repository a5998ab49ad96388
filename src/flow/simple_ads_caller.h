// Decides at each scene start whether its overlay hierarchy goes at once or stays up because the
// previous scene asked for it (returning home, the end of a coin reward, the end of a share).
#pragma once

#include "platform/core/component.h"

namespace lip {

class SimpleAdsCaller : public Component {
 public:
  Handle<Node> loading;
  static bool secondtime;  // a scene start has already been handled in this process

  static void Describe(TypeBuilder<SimpleAdsCaller>& t);

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
