// The ad kit: full-screen ads (rewarded videos, rewarded interstitials, interstitials, the
// app-open ad) and banners, with the events the game listens to. A kit answers on the main
// thread; one kit serves the process, and there may be none (every caller checks).
//
// The kit has two faces, as phone kits do: the manager (its own ad network) and the mediation
// part. A kit that shows nothing still answers a rewarded request with NoVideoAvailble.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lip {

// A parameterless event. Listeners are called in the order they were added, from a copy of the
// list, so a listener may remove itself or others while it runs.
class AdEvent {
 public:
  using Listener = std::function<void()>;
  int Add(Listener listener);
  void Remove(int id);
  void Raise() const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

enum class AdPosition { Top = 0, Bottom = 1 };

// One banner of the kit's lists.
struct MyBanner {
  AdPosition BannerPosition = AdPosition::Bottom;
  bool shown = false;
  void Show() { shown = true; }
  void Hide() { shown = false; }
  void Show(AdPosition position) {
    BannerPosition = position;
    shown = true;
  }
};

class AdKit {
 public:
  virtual ~AdKit() = default;

  // Manager.
  virtual bool IsRewardedVideoAvaialable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowRewardedInterstitialVideo() = 0;
  virtual bool HasInterstitialAvailable() = 0;
  virtual void ShowInterstitial() = 0;
  // Mediation: a mediation video if one is ready, else the manager's.
  virtual void ShowRewardedVideoButtonClicked() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  // Stores the placement, shows an interstitial, then runs afterMediationInterstitial.
  virtual void ShowMediationInterstitial(const std::string& placement) = 0;
  // The phone's back key while a full-screen ad is up. On a phone the ad has a window of its own
  // over the game, so the key is the ad's and the game never sees it: answers whether an ad took
  // it. A kit with nothing on the screen answers false.
  virtual bool TakeBackKey() { return false; }

  // Banners.
  void ShowBigBanner();
  void HideBigBanner();

  // Events.
  AdEvent OnRewardedVideoCompleted;
  AdEvent OnRewardedInterstitialCompleted;
  AdEvent NoVideoAvailble;
  AdEvent OnAdShow;
  AdEvent OnAdClose;
  AdEvent OnAppOpenShow;
  AdEvent OnAppOpenHide;

  // The manager's state the game reads and sets.
  std::string placement;                     // the current placement
  bool reviewMode = false;                   // no timed ads while set
  bool suppressAppOpen = false;              // the next return to the app opens no app-open ad
  std::string reviewModeKey = "ReviewMode";  // the remote settings key of the review mode
  bool useBigBanner = false;
  std::vector<MyBanner> banners{MyBanner{AdPosition::Bottom}};
  std::vector<MyBanner> bigBanners{MyBanner{AdPosition::Bottom}};
  // What the mediation part calls after each interstitial attempt (the game restarts its timer).
  std::function<void()> afterMediationInterstitial;
};

// The kit of this process, or nullptr.
AdKit* GetAdKit();
void SetAdKit(std::unique_ptr<AdKit> kit);

}  // namespace lip
