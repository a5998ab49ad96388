#include "rewards/daily_rewards.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "rewards/coin_adding.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr const char* kMainSelection = "03 ScreenSelection";
// The countdown uses this length, while CheckRewards divides by 24 hours itself. The two must
// agree, or the countdown would end at a moment when no day is available.
constexpr Duration kClaimEvery = Duration::FromHours(24);

std::vector<Reward> CalendarOfTheBuild() {
  std::vector<Reward> out;
  for (const DailyPrize& prize : GetSettings().game().dailyCalendar)
    out.push_back({prize.unit, prize.reward, GetResources().LoadSprite(prize.sprite)});
  return out;
}
}  // namespace

// ---- When the next claim comes --------------------------------------------------------------------

NextClaim NextClaimAt(const PrefStore& prefs, DateTime now) {
  const std::optional<DateTime> last = ParseRoundTrip(prefs.GetString(keys::kLastRewardTime));
  // Never claimed, or a stored time the calendar cannot read either: day 1 is there.
  if (!last) return {};
  const DateTime effective = now + Duration::FromHours(prefs.GetInt(keys::kDebugTime));
  const Duration since = effective - *last;
  if (since >= kClaimEvery) return {};
  return {false, std::min(kClaimEvery - since, kClaimEvery)};
}

namespace {
// "hh:mm:ss" of a wait. At most 24 hours are left, so the hours are the whole of them: a claim just
// made reads 24:00:00.
std::string ClockOf(Duration left) {
  const int64_t seconds = std::max(left, Duration()).ticks() / kTicksPerSecond;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
}  // namespace

std::string ComeBackText(Duration left) {
  return fmt::format("Come back in {} for your next reward", ClockOf(left));
}

// ---- DailyRewards: the calendar's state, clock and stored keys -------------------------------------

void DailyRewards::Describe(TypeBuilder<DailyRewards>& t) {
  t.Field("keepOpen", &DailyRewards::keepOpen)
      .Field("isSingleton", &DailyRewards::isSingleton)
      .Field("isErrorConnect", &DailyRewards::isErrorConnect)
      .Field("errorMessage", &DailyRewards::errorMessage)
      .Field("maxRetries", &DailyRewards::maxRetries);
  t.Op("CheckRewards", &DailyRewards::CheckRewards)
      .Op("ClaimPrize", &DailyRewards::ClaimPrize)
      .Op("Reset", &DailyRewards::Reset)
      .Op("InitializeTimer", &DailyRewards::InitializeTimer);
}
LIP_COMPONENT(DailyRewards);

// Tries the registered calendar first, then searches the scene roots and registers what it finds,
// and creates a node of its own only when both fail. Calling it can therefore add a calendar to
// the scene.
DailyRewards* DailyRewards::GetInstance() {
  if (DailyRewards* d = instance.get()) return d;
  Engine& engine = Engine::Current();
  for (Node* root : engine.Roots())
    if (auto* d = root->GetComponentInChildren<DailyRewards>(true)) return instance = d, d;
  Node* n = engine.CreateNode("DailyRewards");
  return n->AddComponent<DailyRewards>();
}

void DailyRewards::OnCreate() {
  // The first calendar created wins. A later one destroys its whole node and returns before it
  // loads prizes or registers, so the state of the first stays untouched.
  if (DailyRewards* first = instance.get(); first && first != this) {
    LogInfo("calendar \"{}\": a calendar exists already; this one goes", node()->name());
    Engine::Current().Destroy(node());
    return;
  }
  instance = this;
  if (isSingleton && !node()->parent()) Engine::Current().KeepAlive(node());
  // Prizes already present are kept; the calendar from the settings only fills an empty list.
  if (rewards.empty()) rewards = CalendarOfTheBuild();
  // The logger may have been activated before there was a calendar to listen to, so it gets
  // another chance here, once instance is set.
  if (RewardManager* logger = RewardManager::instance.get()) logger->OnActivateListening();
}

void DailyRewards::OnDestroy() {
  // A duplicate that removes itself also passes through here; without the comparison it would
  // clear the handle to the surviving calendar.
  if (instance.get() == this) instance = nullptr;
}

void DailyRewards::OnFirstRun() { InitializeTimer(); }

// Listeners of onInitialize read the result of CheckRewards, so the event comes last. With
// isErrorConnect set, neither the debug offset nor the rewards are read and listeners get only the
// message.
void DailyRewards::InitializeTimer() {
  now = GetDeviceClock().Now();
  if (isErrorConnect) {
    onInitialize.Raise(true, errorMessage);
    return;
  }
  debugTime = Duration::FromHours(GetPrefs().GetInt(keys::kDebugTime));
  CheckRewards();
  onInitialize.Raise(false, "");
}

void DailyRewards::OnApplicationPause(bool paused) {
  // Time spent in the background is picked up by reading the device clock again, so a day that
  // became due meanwhile is found by the check that follows.
  if (!paused) now = GetDeviceClock().Now();
  CheckRewards();
}

// Derives the claimable day from the stored keys and the effective time, writing nothing to the
// store. availableReward ends as 0 for nothing to claim, or as a day number counted from 1. A
// streak that is started over here changes only the fields; the stored keys keep their old values
// until the next claim.
void DailyRewards::CheckRewards() {
  PrefStore& prefs = GetPrefs();
  const std::string stored = prefs.GetString(keys::kLastRewardTime);
  lastReward = prefs.GetInt(keys::kLastReward);
  auto startOver = [this] {
    availableReward = 1;
    lastReward = 0;
  };
  // No stored time means that no claim was made yet or that Reset removed the keys, so day 1 is
  // open.
  if (stored.empty()) {
    availableReward = 1;
    return;
  }
  std::optional<DateTime> last = ParseRoundTrip(stored);
  if (!last) {
    // Only this game writes the key; a value it cannot read counts as a long absence, and the next
    // claim writes a good one over it.
    LogWarning("calendar: the stored last claim \"{}\" is not a date; day 1 can be claimed", stored);
    lastRewardTime = DateTime();
    startOver();
    return;
  }
  lastRewardTime = *last;
  const double hours = (EffectiveTime() - lastRewardTime).TotalHours();
  LogDebug(" Last claim was {} hours ago.", static_cast<long long>(hours));
  // A clock set back before the last claim gives nothing until it is 24 hours past that claim again.
  const long long days = hours < 0 ? 0 : static_cast<long long>(hours / 24);
  // Whole days since the claim decide the case. After day 3, a return at 20 hours gives 0 and
  // nothing to claim; at 30 hours it gives 1 and day 4 opens; at 48 hours it gives 2 and the
  // streak starts over at day 1.
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    // Once the last day has been claimed there is no next prize, so the calendar wraps: with 7
    // prizes and lastReward 7, day 1 is offered again.
    if (lastReward >= static_cast<int>(rewards.size())) {
      startOver();
    } else {
      availableReward = lastReward + 1;
      LogDebug(" Player can claim prize {}", availableReward);
    }
  } else {
    startOver();
    LogDebug(" Prize reset ");
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    const int day = availableReward;
    // Listeners run before the claim is stored, so during the event lastReward still names the
    // previous claim. They have to work from the day they are passed.
    onClaimPrize.Raise(day);
    const Reward prize = GetReward(day);
    LogInfo("calendar: day {} claimed, {} coins", day, prize.reward);
    // The daily coin run takes its amount from this static, so it must be set before Claim starts
    // that run.
    CoinAdding::coinAdding = prize.reward;
    // The claim and its coins in one write: after a kill the day is either claimed and paid, or
    // neither. The daily coin run that follows only counts the counter up.
    const int coins = AppController::CoinGiveOrNot ? 0 : prize.reward;
    CoinAdding::CreditReward(
        coins, {{std::string(keys::kLastReward), day},
                {std::string(keys::kLastRewardTime), FormatRoundTrip(EffectiveTime())},
                {std::string(keys::kDebugTime), static_cast<int>(debugTime.ticks() / kTicksPerHour)}});
  } else {
    LogError("Error! The player is trying to claim the same reward twice.");
  }
  // Reads back what was just stored: the claim is now 0 days old, so availableReward drops to 0
  // and lastReward becomes the claimed day. A second call then ends in the error branch.
  CheckRewards();
}

// Days count from 1 and the list from 0, so day 1 is rewards[0]. A day outside the calendar gives
// an empty Reward and a warning instead of an invalid index.
Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) {
    LogWarning("calendar: no day {} (the calendar has {})", day, rewards.size());
    return {};
  }
  return rewards[static_cast<size_t>(day - 1)];
}

Duration DailyRewards::GetTimeDifference() const {
  // Capped because a clock set back would stretch the wait: 5 hours before the last claim the
  // plain difference is 29 hours, and 24 is returned. A claim that is due gives zero or a negative
  // value.
  return std::min(lastRewardTime + kClaimEvery - EffectiveTime(), kClaimEvery);
}

std::string DailyRewards::GetFormattedTime() const { return ClockOf(GetTimeDifference()); }

// Removes the stored keys only. The fields in memory keep their values until the caller clears
// them or CheckRewards runs again.
void DailyRewards::Reset() {
  PrefStore& prefs = GetPrefs();
  prefs.DeleteKey(keys::kLastReward);
  prefs.DeleteKey(keys::kLastRewardTime);
  prefs.DeleteKey(keys::kDebugTime);
}

// ---- DailyRewardUI: one day's tile --------------------------------------------------------------

void DailyRewardUI::Describe(TypeBuilder<DailyRewardUI>& t) {
  t.Field("showRewardName", &DailyRewardUI::showRewardName)
      .Field("textDay", &DailyRewardUI::textDay)
      .Field("imageRewardBackground", &DailyRewardUI::imageRewardBackground)
      .Field("imageReward", &DailyRewardUI::imageReward)
      .Field("textReward", &DailyRewardUI::textReward)
      .Field("sp", &DailyRewardUI::sp)
      .Field("colorUnclaimed", &DailyRewardUI::colorUnclaimed);
  t.Op("Initialize", &DailyRewardUI::Initialize).Op("Refresh", &DailyRewardUI::Refresh);
}
LIP_COMPONENT(DailyRewardUI);

// Needs day and reward to be set first. The background is chosen by sprite name, so day 3 takes
// the entry of sp named "Day 3"; without a match the tile keeps the background it has.
void DailyRewardUI::Initialize() {
  if (Text* t = textDay.get()) t->text = fmt::format("Day {}", day);
  const std::string background = "Day " + std::to_string(day);
  if (Image* bg = imageRewardBackground.get())
    for (const auto& s : sp)
      if (s && s->name == background) bg->sprite = s;
  if (Image* picture = imageReward.get()) picture->sprite = reward.sprite;
  if (Text* amount = textReward.get()) amount->text = std::to_string(reward.reward);
}

void DailyRewardUI::Refresh() {
  // Only a claimable tile gets the unclaimed colour and shows child 1; the other two states share
  // a white tint and differ in child 2.
  const bool claimable = state == DailyRewardState::UNCLAIMED_AVAILABLE;
  if (Image* bg = imageRewardBackground.get()) bg->color = claimable ? colorUnclaimed : Color{1, 1, 1, 1};
  Node* n = node();
  if (n->childCount() > 1) n->child(1)->SetActive(claimable);
  // A claimed day wears its tick (child 2) when the tile has one.
  if (n->childCount() > 2) n->child(2)->SetActive(state == DailyRewardState::CLAIMED);
}

// ---- DailyRewardsInterface: the screen ----------------------------------------------------------

void DailyRewardsInterface::Describe(TypeBuilder<DailyRewardsInterface>& t) {
  t.Field("g", &DailyRewardsInterface::g)
      .Field("canvas", &DailyRewardsInterface::canvas)
      .Field("dailyRewardPrefab", &DailyRewardsInterface::dailyRewardPrefab)
      .Field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup)
      .Field("scrollRect", &DailyRewardsInterface::scrollRect)
      .Field("buttonClaim", &DailyRewardsInterface::buttonClaim)
      .Field("buttonClose", &DailyRewardsInterface::buttonClose)
      .Field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow)
      .Field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward)
      .Field("panelReward", &DailyRewardsInterface::panelReward)
      .Field("textReward", &DailyRewardsInterface::textReward)
      .Field("imageReward", &DailyRewardsInterface::imageReward)
      .Field("textTimeDue", &DailyRewardsInterface::textTimeDue)
      .Field("isDebug", &DailyRewardsInterface::isDebug)
      .Field("panelDebug", &DailyRewardsInterface::panelDebug)
      .Field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay)
      .Field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour)
      .Field("buttonReset", &DailyRewardsInterface::buttonReset)
      .Field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene)
      .Field("tileColumns", &DailyRewardsInterface::tileColumns)
      .Field("tilePitch", &DailyRewardsInterface::tilePitch);
  t.Op("UpdateUI", &DailyRewardsInterface::UpdateUI)
      .Op("SnapToReward", &DailyRewardsInterface::SnapToReward)
      .Op("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference)
      .Op("SceneSwitch", &DailyRewardsInterface::SceneSwitch)
      .Op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
      .Op("Claim", &DailyRewardsInterface::Claim);
}
LIP_COMPONENT(DailyRewardsInterface);

// With NDEBUG defined this is false whatever isDebug says, so the developer buttons get no
// listeners in such a build.
bool DailyRewardsInterface::debugPanel() const {
#ifdef NDEBUG
  return false;
#else
  return isDebug;
#endif
}

void DailyRewardsInterface::OnCreate() { dailyRewards = GetComponent<DailyRewards>(); }

void DailyRewardsInterface::OnActivate() {
  if (!dailyRewards) return;
  Handle<DailyRewardsInterface> self = this;
  // The callback holds a handle, not a raw pointer, so an event raised after the screen is gone
  // finds null and does nothing.
  claimListener_ = dailyRewards->onClaimPrize.Add([self](int day) {
    if (auto* s = self.get()) s->OnClaimPrize(day);
  });
  initializeListener_ = dailyRewards->onInitialize.Add([self](bool error, const std::string& message) {
    if (auto* s = self.get()) s->OnInitialize(error, message);
  });
}

void DailyRewardsInterface::OnDeactivate() {
  if (!dailyRewards) return;
  dailyRewards->onClaimPrize.Remove(claimListener_);
  dailyRewards->onInitialize.Remove(initializeListener_);
}

void DailyRewardsInterface::OnFirstRun() {
  if (!dailyRewards) {
    LogWarning("calendar screen \"{}\": no calendar on its node", node()->name());
    return;
  }
  Engine& engine = Engine::Current();

  // 1. The tiles, day 1 first, in rows of tileColumns from the group's top.
  Node* group = dailyRewardsGroup.get();
  Node* prototype = dailyRewardPrefab.get();
  if (group && prototype) {
    const int columns = std::max(1, tileColumns);
    for (size_t i = 0; i < dailyRewards->rewards.size(); ++i) {
      const int d = static_cast<int>(i) + 1;
      Node* tile = engine.Instantiate(*prototype, group);
      tile->SetActive(true);
      tile->SetLocalScale({0.92169f, 0.92169f, 1});
      // With 3 columns, index 4 (day 5) falls in row 1, column 1: one pitch right of and one pitch
      // below the template's position. tileColumns is raised to at least 1 above, which keeps the
      // division valid.
      const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
      const Vec3 at = prototype->localPosition();
      tile->SetLocalPosition({at.x + column * tilePitch.x, at.y - row * tilePitch.y, 0});
      DailyRewardUI* ui = tile->GetComponent<DailyRewardUI>();
      if (!ui) {
        LogWarning("calendar screen: the tile template has no DailyRewardUI");
        break;
      }
      ui->day = d;
      ui->reward = dailyRewards->GetReward(d);
      ui->Initialize();
      dailyRewardsUI.push_back(ui);
    }
  } else {
    LogWarning("calendar screen \"{}\": no tile template or tile group", node()->name());
  }

  // 2. The developer panel, and the close button until UpdateUI decides.
  SetShown(panelDebug, debugPanel());
  if (Button* b = buttonClose.get()) b->node()->SetActive(false);

  // 3. The buttons.
  Handle<DailyRewardsInterface> self = this;
  // Wires an optional button: an unset handle is skipped, and the screen is looked up again at
  // each press, so the functions below can rely on it being there.
  auto on = [self](const Handle<Button>& button, std::function<void(DailyRewardsInterface&)> fn) {
    if (Button* b = button.get())
      b->AddListener([self, fn] {
        if (auto* s = self.get()) fn(*s);
      });
  };
  on(buttonClaim, [](DailyRewardsInterface& s) { s.Claim(); });
  on(buttonCloseReward, [](DailyRewardsInterface& s) {
    SetShown(s.panelReward, false);
    SetShown(s.canvas, s.dailyRewards->keepOpen);
  });
  on(buttonClose, [](DailyRewardsInterface& s) {
    if (Button* b = s.buttonClose.get()) AppController::soundCheck(b->node());
    s.SceneSwitch();
  });
  on(buttonCloseWindow, [](DailyRewardsInterface& s) { s.SceneSwitch(); });
  if (debugPanel()) {
    on(buttonAdvanceDay, [](DailyRewardsInterface& s) {
      s.dailyRewards->debugTime += Duration::FromDays(1);
      s.UpdateUI();
    });
    on(buttonAdvanceHour, [](DailyRewardsInterface& s) {
      s.dailyRewards->debugTime += Duration::FromHours(1);
      s.UpdateUI();
    });
    // Clearing readyToClaim lets the next frame's CheckTimeDifference run. With lastRewardTime
    // zeroed no wait is left, so that call refreshes the tiles, and day 1 opens from the emptied
    // keys.
    on(buttonReset, [](DailyRewardsInterface& s) {
      s.dailyRewards->Reset();
      s.dailyRewards->debugTime = Duration();
      s.dailyRewards->lastRewardTime = DateTime();
      s.readyToClaim = false;
    });
    on(buttonReloadScene, [](DailyRewardsInterface&) {
      Engine& e = Engine::Current();
      e.LoadScene(e.activeSceneName());
    });
  }

  // 4.
  UpdateUI();
}

// ClaimPrize has to come first, as it stores the coins and sets the amount that DailRewardCall
// then counts up. Without a coin run the claim still stands; only the animation is missing.
void DailyRewardsInterface::Claim() {
  claimClick = true;
  dailyRewards->ClaimPrize();
  Node* payer = g.get();
  CoinAdding* coins = payer ? payer->GetComponent<CoinAdding>() : nullptr;
  if (coins)
    coins->DailRewardCall();
  else
    LogWarning("calendar screen: no coin run to pay the claim (the coins are stored)");
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  const Reward prize = dailyRewards->GetReward(day);
  if (Image* picture = imageReward.get()) picture->sprite = prize.sprite;
  if (Text* t = textReward.get())
    t->text = prize.reward >= 1 ? fmt::format("You got {} {}!", prize.reward, prize.unit)
                                : fmt::format("You got {}!", prize.unit);
}

// This may arrive before OnFirstRun has built the tiles. UpdateUI then finds none to refresh and
// SnapToReward returns at once; OnFirstRun calls UpdateUI again when the tiles exist.
void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
  if (error) {
    LogWarning("calendar: {}", message);
    return;
  }
  const bool available = dailyRewards->availableReward > 0;
  UpdateUI();
  SetShown(canvas, available || dailyRewards->keepOpen);
  LogDebug("calendar: day {} available", dailyRewards->availableReward);
  if (!available) SceneSwitch();
  SnapToReward();
  CheckTimeDifference();
}

void DailyRewardsInterface::UpdateUI() {
  if (!dailyRewards) return;
  dailyRewards->CheckRewards();
  bool isRewardAvailable = false;
  for (const auto& handle : dailyRewardsUI) {
    DailyRewardUI* tile = handle.get();
    if (!tile) continue;
    // The claimable day is also greater than lastReward, so it must be tested first. With
    // lastReward 3 and day 4 available, tiles 1 to 3 are claimed, 4 is available and the later
    // ones are unavailable.
    if (tile->day == dailyRewards->availableReward) {
      tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
      isRewardAvailable = true;
    } else if (tile->day > dailyRewards->lastReward) {
      tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    } else {
      tile->state = DailyRewardState::CLAIMED;
    }
    tile->Refresh();
  }
  // Claim and close exclude each other: while a prize waits only the claim button shows, and the
  // close button returns once nothing is left to claim.
  if (Button* b = buttonClaim.get()) b->node()->SetActive(isRewardAvailable);
  if (Button* b = buttonClose.get()) b->node()->SetActive(!isRewardAvailable);
  if (isRewardAvailable) {
    SnapToReward();
    if (Text* t = textTimeDue.get()) t->text = "You can claim your reward!";
  }
  readyToClaim = isRewardAvailable;
}

void DailyRewardsInterface::OnFrame() {
  if (!dailyRewards) return;
  // Unscaled time keeps the calendar's clock running at real speed even when game time is slowed
  // or stopped.
  dailyRewards->Tick(Engine::Current().time().unscaledDeltaTime);
  CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (!dailyRewards || readyToClaim) return;
  const Duration left = dailyRewards->GetTimeDifference();
  if (left > Duration()) {
    if (Text* t = textTimeDue.get()) t->text = ComeBackText(left);
    return;
  }
  readyToClaim = true;
  UpdateUI();
  SnapToReward();
}

namespace {
// The group's rectangle stretched across its parent, its top and bottom edges moved by the offsets
// (positive up), as a rectangle transform's vertical offsets do.
void SetVerticalOffsets(Node* group, float top, float bottom) {
  Node* parent = group->parent();
  if (!parent) return;
  const Vec2 parentSize = parent->size(), parentPivot = parent->pivot();
  const float parentBottom = -parentPivot.y * parentSize.y;
  // Edges are measured from the parent's pivot. For a parent 1000 high with pivot 0.5 and offsets
  // 401 and -10, the edges lie at 901 and -510, giving a height of 1411; a group with pivot 0.5 is
  // then placed at y 195.5.
  const float topEdge = parentBottom + parentSize.y + top, bottomEdge = parentBottom + bottom;
  const float height = topEdge - bottomEdge;
  group->SetSize({parentSize.x, height});
  Vec3 p = group->localPosition();
  p.y = bottomEdge + group->pivot().y * height;
  group->SetLocalPosition(p);
}
}  // namespace

void DailyRewardsInterface::SnapToReward() {
  if (!dailyRewards || dailyRewardsUI.empty()) return;
  // lastReward counts from 1 and the tiles from 0, so used as an index it points at the day after
  // the last claim: 3 gives the tile of day 4. After the final day it is held at the last tile.
  const int i = std::min(dailyRewards->lastReward, static_cast<int>(dailyRewardsUI.size()) - 1);
  if (i >= 1) {
    ScrollRect* scroll = scrollRect.get();
    DailyRewardUI* tile = dailyRewardsUI[static_cast<size_t>(i)].get();
    Node* content = scroll ? scroll->content.get() : nullptr;
    if (scroll && tile && content && content->childCount() > 0)
      scroll->SetVerticalNormalizedPosition(static_cast<float>(tile->node()->siblingIndex()) /
                                            static_cast<float>(content->childCount()));
  }
  LogDebug("lastRewardIdx   : {}", i);
  if (Node* group = dailyRewardsGroup.get()) {
    // From index 4 on, the group moves up to bring later rows into view. Both pairs of offsets
    // give the same height, so only the position changes, by 391 units.
    if (i > 3)
      SetVerticalOffsets(group, 401, -10);
    else
      SetVerticalOffsets(group, 10, -401);
  }
}

void DailyRewardsInterface::SceneSwitch() { Engine::Current().LoadScene(kMainSelection); }

// ---- RewardManager: the claim logger ------------------------------------------------------------

LIP_COMPONENT(RewardManager);

// One logger survives, as with the calendar: a later one destroys its node. Only a root node that
// is not already kept alive is marked to outlast its scene.
void RewardManager::OnCreate() {
  if (RewardManager* first = instance.get(); first && first != this) {
    Engine::Current().Destroy(node());
    return;
  }
  instance = this;
  if (!node()->parent() && !node()->keepAlive()) Engine::Current().KeepAlive(node());
}

// The logger listens to the calendar once one exists; it never makes one of its own (a calendar made
// here, kept alive, would make the calendar scene's own remove itself).
void RewardManager::OnActivate() { OnActivateListening(); }

// Reached both from this component's activation and from the calendar's creation, whichever comes
// later. The comparison with listening_ stops a second subscription, which would log a claim
// twice.
void RewardManager::OnActivateListening() {
  DailyRewards* calendar = DailyRewards::instance.get();
  if (!live() || !calendar || listening_.get() == calendar) return;
  Handle<RewardManager> self = this;
  listening_ = calendar;
  listener_ = calendar->onClaimPrize.Add([self](int day) {
    if (auto* s = self.get()) s->OnClaimDailyPrize(day);
  });
}

void RewardManager::OnDeactivate() {
  // The listener is removed from the calendar it was added to, if that still exists. Clearing
  // listening_ then lets the next activation subscribe again.
  if (DailyRewards* calendar = listening_.get()) calendar->onClaimPrize.Remove(listener_);
  listening_ = nullptr;
}

// Only writes the amount to the log; ClaimPrize does the crediting, so adding coins here would pay
// the day twice.
void RewardManager::OnClaimDailyPrize(int day) {
  const DailyRewards* calendar = listening_.get();
  const int amount = calendar ? calendar->GetReward(day).reward : 0;
  LogDebug("Getting Daily Rewarde Coins././././././ : {}", amount);
}

}  // namespace lip
