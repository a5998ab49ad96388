// The daily reward calendar: numbered days, each with an amount of coins; one day can be claimed
// every 24 hours, in order; a claim more than 48 hours after the last one, or after the last day,
// starts again at day 1. A claim pays the day's coins through the daily coin run.
//
// DailyRewards keeps the calendar's state, its clock and its stored keys; DailyRewardsInterface is the
// screen (tiles, claim and close buttons, countdown, reward message); DailyRewardUI one day's tile;
// RewardManager a process-wide listener that logs every claim. The calendar reads the device clock
// (GetDeviceClock) when it starts and when the game comes back from the background, and in between
// advances it by the frames' real time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/device/application_events.h"
#include "platform/device/pref_store.h"
#include "state/game_state.h"

namespace lip {

class Button;
class Image;
class ScrollRect;
class Text;
struct Sprite;

// One day's reward.
struct Reward {
  std::string unit;  // shown with the amount
  int reward = 0;    // coins
  std::shared_ptr<Sprite> sprite;
};

// Listeners of a calendar event; a listener may remove itself while it is called.
template <typename... Args>
class RewardEvent {
 public:
  using Listener = std::function<void(Args...)>;
  int Add(Listener l) {
    listeners_.push_back({++next_, std::move(l)});
    return next_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void Raise(Args... args) const {
    const auto copy = listeners_;
    for (const auto& [id, l] : copy) l(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 0;
};

// Whether a day can be claimed at the device time `now` by what the store holds (the last claim and
// the developer offset), as the calendar decides it; if not, how long until one can (at most 24 h).
struct NextClaim {
  bool due = true;
  Duration left;
};
NextClaim NextClaimAt(const PrefStore& prefs, DateTime now);
// "Come back in hh:mm:ss for your next reward", the wait never shown below zero.
std::string ComeBackText(Duration left);

class DailyRewards : public Component, public ApplicationEvents {
 public:
  // Set in the scene. With no rewards listed, the calendar of the build settings ("dailyCalendar").
  std::vector<Reward> rewards;
  bool keepOpen = false;    // keep the screen open even when nothing can be claimed
  bool isSingleton = true;  // keep the node across scene loads; a later calendar removes itself
  bool isErrorConnect = false;
  std::string errorMessage;
  int maxRetries = 3;

  DateTime lastRewardTime;  // the last claim, as stored
  int lastReward = 0;       // day of the last claim, 0 = none
  int availableReward = 0;  // day that can be claimed now, 0 = none
  Duration debugTime;       // developer offset added to the clock
  DateTime now;             // the calendar's clock

  RewardEvent<int> onClaimPrize;                       // the claimed day
  RewardEvent<bool, const std::string&> onInitialize;  // error, message

  static inline Handle<DailyRewards>& instance = g_gameState.dailyRewards.instance;
  // The calendar of the scene: the single instance, else one found among the loaded nodes, else a new
  // node with a calendar.
  static DailyRewards* GetInstance();

  static void Describe(TypeBuilder<DailyRewards>& t);

  DateTime EffectiveTime() const { return now + debugTime; }
  void InitializeTimer();
  void CheckRewards();
  void ClaimPrize();
  // The reward of a day (1 = the first); a day outside the calendar has none (and a log line).
  Reward GetReward(int day) const;
  // Until the next claim is possible, never more than 24 hours.
  Duration GetTimeDifference() const;
  // That time as "hh:mm:ss".
  std::string GetFormattedTime() const;
  // Forgets every claim (deletes the three stored keys).
  void Reset();
  // The clock moves on by real time (the screen calls this every frame).
  void Tick(float unscaledSeconds) { now = now + Duration::FromSeconds(unscaledSeconds); }

  void OnApplicationPause(bool paused) override;

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;
};

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public Component {
 public:
  bool showRewardName = false;
  Handle<Text> textDay;
  Handle<Image> imageRewardBackground;
  Handle<Image> imageReward;
  Handle<Text> textReward;                  // the amount under the picture (may be unset)
  std::vector<std::shared_ptr<Sprite>> sp;  // backgrounds, one named "Day " + number per day
  Color colorUnclaimed{1, 1, 1, 1};

  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  static void Describe(TypeBuilder<DailyRewardUI>& t);
  void Initialize();
  void Refresh();
};

class DailyRewardsInterface : public Component {
 public:
  Handle<Node> g;  // the node whose coin run pays a claim
  Handle<Node> canvas;
  Handle<Node> dailyRewardPrefab;
  Handle<Node> dailyRewardsGroup;
  Handle<ScrollRect> scrollRect;
  Handle<Button> buttonClaim;
  Handle<Button> buttonClose;
  Handle<Button> buttonCloseWindow;
  Handle<Button> buttonCloseReward;
  Handle<Node> panelReward;
  Handle<Text> textReward;
  Handle<Image> imageReward;
  Handle<Text> textTimeDue;
  bool isDebug = false;  // the developer panel; shown only in a debug build
  Handle<Node> panelDebug;
  Handle<Button> buttonAdvanceDay;
  Handle<Button> buttonAdvanceHour;
  Handle<Button> buttonReset;
  Handle<Button> buttonReloadScene;
  // The tiles' grid in the group: columns, and the distance between tile centres.
  int tileColumns = 2;
  Vec2 tilePitch{280, 200};

  DailyRewards* dailyRewards = nullptr;
  std::vector<Handle<DailyRewardUI>> dailyRewardsUI;
  bool readyToClaim = false;
  bool claimClick = false;

  static void Describe(TypeBuilder<DailyRewardsInterface>& t);

  void UpdateUI();
  void SnapToReward();
  void CheckTimeDifference();
  void SceneSwitch();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& message);
  void Claim();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  bool debugPanel() const;
  int claimListener_ = 0;
  int initializeListener_ = 0;
};

class RewardManager : public Component {
 public:
  static inline Handle<RewardManager>& instance = g_gameState.rewardManager.instance;
  static void Describe(TypeBuilder<RewardManager>&) {}
  void OnClaimDailyPrize(int day);
  // Starts listening to the calendar's single instance, when there is one and this logger is live.
  void OnActivateListening();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Handle<DailyRewards> listening_;
  int listener_ = 0;
};

}  // namespace lip
