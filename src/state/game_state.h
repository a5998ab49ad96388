// The game's shared state: every class-wide field of the game's classes, in one object. The classes
// keep their own names for them (references bound to the fields here, declared beside the class's
// other members), so each scene reads in its own terms; a test starts from a fresh game with one
// assignment, `g_gameState = GameState{}`, and nothing is missed. The engine's services have
// homes of their own, one per engine folder (core_state.h, render_state.h, ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/input.h"

namespace lip {

class AB_Test;
class AdmobCalling;
class AdsDefination;
class AdsManager;
class Animator;
class BackKeyButton;
class CoinAdding;
class ColorAppear;
class DailyRewards;
class Deco;
class InAppReview;
class InilizationRewardedVideo;
class LoadingForEveryScene;
class MainMenuButtons;
class Node;
class RandomVoiceOver;
class RewardManager;
class StaticRef;

struct GameState {
  struct AdsDefinationFields {
    Handle<AdsDefination> instance{};
    float deviceMemory = 0;
    std::string more_games{};
    std::string rates_us{};
    std::string privacy_policy{};
  };
  AdsDefinationFields adsDefination;
  struct AdmobCallingFields {
    Handle<AdmobCalling> Instance{};
  };
  AdmobCallingFields admobCalling;
  struct AdsManagerFields {
    Handle<AdsManager> Instance{};
    bool ShowAd = false;
  };
  AdsManagerFields adsManager;
  struct InAppReviewFields {
    Handle<InAppReview> Instance{};
    int requestCount = 0;
  };
  InAppReviewFields inAppReview;
  struct InilizationRewardedVideoFields {
    Handle<InilizationRewardedVideo> instance{};
    Handle<Node> callBackObject{};
  };
  InilizationRewardedVideoFields inilizationRewardedVideo;
  struct StaticRefFields {
    Handle<StaticRef> instnace{};
  };
  StaticRefFields staticRef;
  struct BackKeyButtonFields {
    std::vector<Handle<BackKeyButton>> shown_{};
  };
  BackKeyButtonFields backKeyButton;
  struct LoadingForEverySceneFields {
    Handle<LoadingForEveryScene> loadingScript{};
  };
  LoadingForEverySceneFields loadingForEveryScene;
  struct SimpleAdsCallerFields {
    bool secondtime = false;
  };
  SimpleAdsCallerFields simpleAdsCaller;
  struct MainMenuButtonsFields {
    Handle<MainMenuButtons> instance{};
  };
  MainMenuButtonsFields mainMenuButtons;
  struct RandomVoiceOverFields {
    Handle<RandomVoiceOver> voiceOver{};
  };
  RandomVoiceOverFields randomVoiceOver;
  struct ParticlesWorkingFields {
    Handle<Node> g{};
  };
  ParticlesWorkingFields particlesWorking;
  struct ShowParticlesFields {
    std::vector<Handle<Node>> _particles{};
    bool isDone = true;
    float countTime = 0;
    float timeTotal = 0;
  };
  ShowParticlesFields showParticles;
  struct trigerAnimFields {
    std::vector<Vec3> _position{};
    Handle<Animator> anim{};
    Handle<Node> _transform{};
    bool play = false;
    int count = 0;
  };
  trigerAnimFields trigerAnim;
  struct ColorAppearFields {
    Handle<ColorAppear> ca{};
    std::vector<std::vector<Rgba8>> pixSave{};
  };
  ColorAppearFields colorAppear;
  struct CoinAddingFields {
    static constexpr int kDefaultAmount = 150;
    int coinAdding = kDefaultAmount;
    Handle<CoinAdding> CoinAd{};
  };
  CoinAddingFields coinAdding;
  struct DailyRewardsFields {
    Handle<DailyRewards> instance{};
  };
  DailyRewardsFields dailyRewards;
  struct RewardManagerFields {
    Handle<RewardManager> instance{};
  };
  RewardManagerFields rewardManager;
  struct MainCatagoryHilightFields {
    std::optional<std::string> mainCatagory{};
  };
  MainCatagoryHilightFields mainCatagoryHilight;
  struct MainLevelSelectionFields {
    Handle<Node> g1{};
    Handle<Node> g2{};
    Handle<Node> g3{};
    Handle<Node> g4{};
    Handle<Node> dots1{};
    Handle<Node> dots2{};
    Handle<Node> dots3{};
  };
  MainLevelSelectionFields mainLevelSelection;
  struct AppControllerFields {
    std::string myPath{};
    std::string myName{};
    std::string levelName{};
    std::string folderlevelName{};
    std::string faceSelected{};
    int currentLevelSelected = 0;
    bool isSound = true;
    bool IsDialog = false;
    int openDialogs_ = 0;
    bool CoinGiveOrNot = false;
    bool VideoAdCall = false;
    bool cpAllowFalse = false;
    bool detaced = false;
    std::string myDragerName{};
    Vec2 offset{};
  };
  AppControllerFields appController;
  struct LevelContextFields {
    std::string SceneWhereYouGo{};
    std::string LevelName{};
    std::string ModeName{};
    std::string SpecialOrMatching{};
  };
  LevelContextFields levelContext;
  struct AB_TestFields {
    Handle<AB_Test> instance{};
  };
  AB_TestFields abTest;
  struct UtilityFields {
    Vec2 vector2D_getPositonVector2{};
    TouchPhase touchPhase = TouchPhase::Began;
    bool status = false;
  };
  UtilityFields touch;
  struct NailClickFields {
    int fingerNumber = 0;
    Vec3 NailScale{};
    std::string AnimationName1{};
  };
  NailClickFields nailClick;
  struct NextDesignClickFields {
    int freeShare = 0;
  };
  NextDesignClickFields nextDesignClick;
  struct UiButtonClicksFields {
    static constexpr int kFirstSortId = 14;
    int sortId = kFirstSortId;
  };
  UiButtonClicksFields uiButtonClicks;
  struct DecoFields {
    Handle<Deco> currentDeco{};
  };
  DecoFields deco;
  struct AnimationFunctionCallingFields {
    Handle<Node> blackPati{};
  };
  AnimationFunctionCallingFields animationFunctionCalling;
  // The level being played as the level end follows it.
  struct LevelEndFields {
    uint64_t scene = 0;  // the scene load the state belongs to
    bool counted = false;
    bool ended = false;
    int progressBefore = 0;
  };
  LevelEndFields levelEnd;
  struct PhotoCaptureFields {
    std::function<void(const std::filesystem::path& path)> request{};  // a test's stand-in for the capture
  };
  PhotoCaptureFields photoCapture;
};

// The one game state of the process.
extern GameState g_gameState;

}  // namespace lip
