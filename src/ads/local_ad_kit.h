// The ad kit this game carries on a desktop: its "ads" are the game's own full-screen house cards
// (an invitation to free style) with a countdown. A rewarded card earns its reward when the
// countdown ends; its skip button closes it early with nothing earned. Interstitial and app-open
// cards show their close button when the countdown ends. What the kit finds when it loads an ad
// (loaded, nothing, or loaded after a while) comes from the remote values, so every answer of a
// real network can be played.
//
// A card is a root of the current scene: a scene that unloads closes its card with it. No card
// opens while a finger is down; it waits for the finger to lift, showing nothing (and leaving the
// game to the finger) until then.
//
// The app-open card, when the player comes back to the game, comes at most once in ten minutes and
// never in the very first start of the game on a device.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_kit.h"

namespace lip {

class Text;

enum class AdKind { kRewarded, kRewardedInterstitial, kInterstitial, kAppOpen };

class AdCard : public Component {
 public:
  Handle<Text> title;
  Handle<Text> body;
  Handle<Text> countdown;
  Handle<Node> close;     // shown when the countdown ends
  Handle<Node> skip;      // rewarded cards only: closes early, nothing earned
  Handle<Node> content;   // everything but the backdrop; hidden until the card opens
  Handle<Node> backdrop;  // darkens the game and makes the card modal; hidden until the card opens

  static void Describe(TypeBuilder<AdCard>& t);

  // Button operations.
  void Close();
  void Skip();
  // The back key: what the close button does, once it shows; before that nothing, so a rewarded
  // card is never closed early by it.
  void BackKey();

  AdKind kind = AdKind::kInterstitial;
  float seconds = 5;
  bool opened() const { return opened_; }
  bool rewarded() const { return rewarded_; }
  float remaining() const { return remaining_; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Open();
  void Finish();
  void ShowRemaining();

  bool opened_ = false;
  bool finished_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
  float remaining_ = 0;
};

class LocalAdKit : public AdKit {
 public:
  static constexpr const char* kCardTemplate = "ads/house ad";
  static constexpr float kRewardedSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;
  static constexpr float kAppOpenSeconds = 2;
  static constexpr double kAppOpenEverySeconds = 600;

  LocalAdKit();

  bool IsRewardedVideoAvaialable() override { return Loaded(); }
  void ShowRewardedVideo() override;
  void ShowRewardedInterstitialVideo() override;
  bool HasInterstitialAvailable() override { return Loaded(); }
  void ShowInterstitial() override;
  void ShowRewardedVideoButtonClicked() override;
  bool IsInterstitialAvailable() override { return Loaded(); }
  void ShowMediationInterstitial(const std::string& placement) override;
  // While a card covers the screen (or waits for the finger to open) the back key is the card's.
  bool TakeBackKey() override;
  // The player came back to the game: the app-open card, unless a share asked for none, the game
  // runs for the first time on this device, or the last one came less than ten minutes ago.
  void ShowAppOpen();

  // The card on the screen (or waiting for the finger), or nullptr.
  AdCard* card() const { return card_.get(); }

  // The card's side.
  void CardOpened(AdCard& card);
  void CardRewarded(AdCard& card);
  void CardClosed(AdCard& card);

  // The kit of this process when it is the local one.
  static LocalAdKit* Get();

 private:
  bool Loaded() const;
  bool Open(AdKind kind);
  void StartLoading();

  Handle<AdCard> card_;
  double loadStartedAt_ = 0;
  bool firstStart_ = false;    // the store had never seen the game start before this process
  double lastAppOpenAt_ = -1;  // real time of the last app-open card, below 0 before the first
};

}  // namespace lip
