// The ad definition of the service node that "0 Loading" creates and every later scene keeps:
// device facts the ads need, the menu's link addresses, and the game-wide time scale. The ads
// SDK itself is not part of this build; only what the rest of the game reads lives here.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class AdsDefination : public Component {
 public:
  std::string admobRewarded;  // rewarded ad unit of the direct SDK path
  std::string moreGames;      // empty: the build setting links.moreGames
  std::string privacypolicy;  // empty: the build setting links.privacyPolicy

  static Handle<AdsDefination> instance;
  static float deviceMemory;  // MB, read when the node is created
  static std::string more_games;
  static std::string rates_us;
  static std::string privacy_policy;

  static void Describe(TypeBuilder<AdsDefination>& t);

  // The ads SDK is not started on one old system with little memory.
  static bool IsValidSDK();
  // Enough memory for the heavier extras (level previews): at least this many MB.
  static constexpr int kMemoryThresholdMb = 1024;
  static bool IsDeviceValid();
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lip
