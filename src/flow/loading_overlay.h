// The loading overlay a scene opens under: a random background each time its picture shows, and
// the rule that decides at the scene's start whether the overlay goes at once or stays up.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

// A random loading background each time the loading picture shows.
class BgChange : public Component {
 public:
  static constexpr int kBackgrounds = 5;  // "0 loading/bg/bg1" .. "bg5"

 protected:
  void OnActivate() override;
  void OnFirstRun() override;

 private:
  void Show();
  // Chosen on activation; in a scene being loaded the picture decodes on a worker while the rest
  // of the scene is built and is put on at the first run, before anything is drawn.
  std::string chosen_;
  bool ran_ = false;
};

// Decides at each scene start whether its overlay hierarchy goes at once or stays up because the
// previous scene asked for it (returning home, the end of a coin reward, the end of a share).
class SimpleAdsCaller : public Component {
 public:
  Handle<Node> loading;
  // a scene start has already been handled in this process
  static inline bool& secondtime = g_gameState.simpleAdsCaller.secondtime;

  static void Describe(TypeBuilder<SimpleAdsCaller>& t);

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
