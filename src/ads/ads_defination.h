// The ad start-up of the service node that "0 Loading" creates and every later scene keeps: the
// ad definition (device facts the ads need, the menu's link addresses, the game-wide settings,
// the sound muted while a full-screen ad is up) and the start of the ads SDK, which on a desktop
// is the game's own local ad kit.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_kit.h"
#include "state/game_state.h"

namespace lip {

class AdsDefination : public Component {
 public:
  std::string admobRewarded;  // rewarded ad unit of the direct SDK path
  std::string moreGames;      // empty: the build setting links.moreGames
  std::string privacypolicy;  // empty: the build setting links.privacyPolicy

  static inline Handle<AdsDefination>& instance = g_gameState.adsDefination.instance;
  // MB, read when the node is created
  static inline float& deviceMemory = g_gameState.adsDefination.deviceMemory;
  static inline std::string& more_games = g_gameState.adsDefination.more_games;
  static inline std::string& rates_us = g_gameState.adsDefination.rates_us;
  static inline std::string& privacy_policy = g_gameState.adsDefination.privacy_policy;

  static void Describe(TypeBuilder<AdsDefination>& t);

  // The ads SDK is not started on one old system with little memory.
  static bool IsValidSDK();
  // Enough memory for the heavier extras (level previews): at least this many MB.
  static constexpr int kMemoryThresholdMb = 1024;
  static bool IsDeviceValid();
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  AdKit* listenedKit_ = nullptr;
  int showListener_ = 0, closeListener_ = 0;
};

// Starts the ads SDK on devices that can run it.
class AdmobCalling : public Component {
 public:
  static inline Handle<AdmobCalling>& Instance = g_gameState.admobCalling.Instance;
  static void Describe(TypeBuilder<AdmobCalling>& t);

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
};

}  // namespace lip
