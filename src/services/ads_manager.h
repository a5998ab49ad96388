// The timer of full-screen ads and the requests for a timed ad. Many places ask for a timed ad;
// one is shown only when the timer has run out and the ad kit has one ready.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class AdsManager : public Component {
 public:
  static Handle<AdsManager> Instance;
  // The timed-ad flag: set when the ad timer has run out, cleared when it restarts. The timer
  // itself belongs to the ad start-up work; until then it stays false.
  static bool ShowAd;
  static void Describe(TypeBuilder<AdsManager>& t);

  // A timed full-screen ad for the given placement (the active scene's name).
  void ShowVideoAdOnTimer(std::string placement);

  // The common request: the live instance, if any, with the active scene's name.
  static void RequestTimedAd();

 protected:
  void OnCreate() override;
};

}  // namespace lip
