#include "ads/rewarded_video_ad_caller.h"

#include "ads/inilization_rewarded_video.h"
#include "ads/static_ref.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "rewards/coin_adding.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/level_context.h"
#include "state/level_end.h"
#include "state/level_folders.h"

namespace lip {

namespace {
constexpr std::string_view kPlayScene = "05 MatchingPlay";
constexpr std::string_view kSelectionScene = "03 ScreenSelection";
constexpr int kSelectionCoins = 500;
constexpr int kLevelCompleteCoins = 300;

void RaiseProgress() { LevelEnd::Count(); }
}  // namespace

void RewardedVideoAdCaller::Describe(TypeBuilder<RewardedVideoAdCaller>& t) {
  t.Field("homeDialog", &RewardedVideoAdCaller::homeDialog)
      .Field("HomeDialog", &RewardedVideoAdCaller::HomeDialog)
      .Field("SelectionCoin", &RewardedVideoAdCaller::SelectionCoin)
      .Field("skip", &RewardedVideoAdCaller::skip);
  t.Op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
      .Op("CancelRewardedVideo", &RewardedVideoAdCaller::CancelRewardedVideo)
      .Op("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
}
LIP_COMPONENT(RewardedVideoAdCaller);

// ---- Starting and cancelling ----

bool RewardedVideoAdCaller::Live() const {
  if (EndsLevel() && LevelEnd::Ended()) return false;
  const CoinAdding* coins = HomeDialog ? node()->GetComponentInParent<CoinAdding>() : nullptr;
  return !(coins && coins->paying());
}

void RewardedVideoAdCaller::WatchRewardedVideo() {
  if (!Live()) {
    LogInfo("rewarded video offered by {}: not on offer now (the level has ended or its coins are paying)",
            node()->name());
    return;
  }
  InilizationRewardedVideo::callBackObject = node();
  StaticRef* refs = StaticRef::instnace.get();
  if (HasInternet()) {
    LogInfo("rewarded video offered by {}", node()->name());
    CoinAdding::coinAdding = 0;
    if (refs)
      refs->WatchVideoSure();
    else
      LogWarning("rewarded video: no video dialogs in this scene");
  } else {
    LogInfo("rewarded video offered by {}: no internet", node()->name());
    if (refs) refs->ShowNoInternet();
  }
  if (MovesDialog()) MoveDialogTo(kAsideX);
}

void RewardedVideoAdCaller::CancelRewardedVideo() {
  if (MovesDialog()) MoveDialogTo(0);
}

void RewardedVideoAdCaller::MoveDialogTo(float x) {
  if (Node* dialog = homeDialog.get()) dialog->SetPosition({x, dialog->position().y, 0});
}

// ---- The reward ----

void RewardedVideoAdCaller::VideoWatches() {
  if (HomeDialog && SelectionCoin) {
    // The selection screens' coins: a coin run of 500 on this node.
    CoinAdding::coinAdding = kSelectionCoins;
    AppController::soundCheck(node());
    if (CoinAdding* coins = node()->GetComponent<CoinAdding>())
      coins->SelectionCoin();
    else
      LogWarning("rewarded video on {}: no coin run here", node()->name());
    return;
  }
  if (HomeDialog) {
    // The level-complete coins, doubled: the run stores the 300 in its first step together with the
    // level's progress key (one write, so a kill never parts them); the key is not raised here.
    // The video is one of the level's endings: after another one it pays nothing.
    if (!LevelEnd::Claim("video for more coins")) return;
    CoinAdding* coins = node()->GetComponentInParent<CoinAdding>();
    if (!coins) coins = CoinAdding::CoinAd.get();
    if (coins)
      if (Node* drag = coins->drag.get()) drag->SetActive(false);
    if (Node* soundNode = coins ? coins->sound.get() : nullptr) {
      SoundSource* source = soundNode->GetComponent<SoundSource>();
      SoundSource* own = node()->GetComponent<SoundSource>();
      if (source && own) source->clip = own->clip;
      AppController::soundCheck(soundNode);
    }
    LogInfo("rewarded video: {} coins for the level", kLevelCompleteCoins);
    CoinAdding::coinAdding = kLevelCompleteCoins;
    if (coins)
      coins->delay2();
    else
      LogWarning("rewarded video on {}: no coin run here", node()->name());
    return;
  }
  if (skip) {
    if (!LevelEnd::Claim("skip level")) return;
    RaiseProgress();
    if (CheckLevels()) {
      LogInfo("level skipped: level {} of \"{}\"", AppController::currentLevelSelected,
              AppController::folderlevelName);
      AppMetricaReportEvent::ReportEvent("Matching_" + LevelContext::ModeName,
                                         "Level " + std::to_string(AppController::currentLevelSelected));
      Engine::Current().LoadScene(kPlayScene);
    } else {
      LogInfo("level skipped: the last of \"{}\"", AppController::folderlevelName);
    }
    return;
  }
  // A locked item: its unlock key opens it for good, and its lock icon goes.
  LogInfo("rewarded video: unlocked {}{}", AppController::myPath, AppController::myName);
  GetPrefs().SetInt(AppController::myPath + AppController::myName, 1);
  if (Node* lockIcon = node()->child(0)) lockIcon->SetActive(false);
}

// A skip never moves past a folder's last level, and never in the special levels.
bool RewardedVideoAdCaller::CheckLevels() {
  const LevelFolder* folder = FindLevelFolder(AppController::folderlevelName);
  if (folder && folder->folder != keys::kSpecial && AppController::currentLevelSelected < folder->levels) {
    LogDebug("skip to the next level of {}", AppController::folderlevelName);
    ++AppController::currentLevelSelected;
    return true;
  }
  Engine::Current().LoadScene(kSelectionScene);
  return false;
}

}  // namespace lip
