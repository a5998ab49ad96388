// The timer of full-screen ads and the requests for a timed ad. Many places ask for a timed ad;
// one is shown only when the timer has run out and the ad kit has one ready.
#pragma once

#include <string>

#include "platform/component.h"

namespace lip {

class AdsManager : public Component {
 public:
  static Handle<AdsManager> Instance;
  static void Describe(TypeBuilder<AdsManager>& t);

  // A timed full-screen ad for the given placement (the active scene's name).
  void ShowVideoAdOnTimer(std::string placement);

  // The common request: the live instance, if any, with the active scene's name.
  static void RequestTimedAd();

 protected:
  void OnCreate() override;
};

}  // namespace lip
