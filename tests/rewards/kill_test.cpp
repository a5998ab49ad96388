// No coin is lost or paid twice when the game is killed: a child process runs level rewards, daily
// claims, coin purchases and video coins one after another on a real store file, and is killed with
// SIGKILL at a random moment; the store is reopened and must hold whole rewards only, each with the
// key that records it (the level's progress, the claim, the unlock), and at least everything the
// child reported as done before it died.
//
// The child's events come in a fixed cycle (level, claim, purchase, video), so the keys the store
// holds tell how far the cycle got, up to whether the video after the last purchase was paid; the
// coin total must then match one of those two prefixes exactly. A partly paid reward matches neither.
//
// CI runs 50 kills; scripts/killtest-coins runs more (LIP_COIN_KILLS=1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ads/rewarded_video_ad_caller.h"
#include "common/game_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/pref_store.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"
#include "platform/ui/text.h"
#include "rewards/coin_adding.h"
#include "rewards/coin_sale_purchase.h"
#include "rewards/daily_rewards.h"
#include "state/app_controller.h"
#include "state/level_context.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

constexpr const char* kLevelKey = "sweet/sweet";
constexpr int kPrice = 50;
constexpr int kVideoCoins = 500;
constexpr int kLevelCoins = 150;
const char* const kFirstDay = "2026-03-01T09:00:00.0000000+00:00";
const Duration kClaimStep = Duration::FromHours(25);
// Cycle positions.
enum Event { kLevel, kClaim, kPurchase, kVideo, kEvents };

std::string ItemKey(int n) { return "kill/item" + std::to_string(n); }

// What a store says about the events so far.
struct Ledger {
  int levels = 0, claims = 0, purchases = 0, total = 0;
};

Ledger Read(PrefStore& prefs) {
  Ledger l;
  l.levels = std::max(0, prefs.GetInt(kLevelKey) - 1);
  const std::string last = prefs.GetString(keys::kLastRewardTime);
  if (auto t = ParseRoundTrip(last))
    l.claims = static_cast<int>((*t - *ParseRoundTrip(kFirstDay)).ticks() / kClaimStep.ticks());
  while (prefs.GetInt(ItemKey(l.purchases + 1)) == 1) ++l.purchases;
  l.total = prefs.GetInt(keys::kTotalCoin);
  return l;
}

// The coins of claim number n (from 1): the claims are 25 hours apart, so the days run 1..7 round.
int ClaimCoins(int n) {
  const auto& days = GetSettings().game().dailyCalendar;
  return days[static_cast<size_t>((n - 1) % static_cast<int>(days.size()))].reward;
}

// ---- The child: the game's own components on a real store file ----------------------------------

class OneScene : public SceneCatalog {
 public:
  int IndexOf(std::string_view) const override { return 50; }
  std::string NameOf(int) const override { return ""; }
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override {
    std::vector<std::unique_ptr<Node>> roots;
    roots.push_back(std::make_unique<Node>(std::string(name)));
    return roots;
  }
};

CoinAdding* CoinDialog(Engine& engine) {
  Node* dialog = engine.CreateNode("Dialog");
  Node* wallet = dialog->AddChild("Wallet");
  wallet->AddChild("Count")->AddComponent<Text>()->text = "0";
  Node* sparkle = wallet->AddChild("Sparkle");
  Node* coin = dialog->AddChild("Coin");
  coin->SetActive(false);
  auto* run = dialog->AddComponent<CoinAdding>();
  run->coin = run->coin1 = coin;
  run->particals = sparkle;
  run->ClamBtn = run->watchVideo = dialog->AddChild("Claim");
  return run;
}

[[noreturn]] void RunChild(const std::string& storeFile, int reportFd) {
  LogConfig quiet;
  quiet.toStderr = false;
  ConfigureLog(quiet);
  ResetGameState();
  SetPrefs(PrefStore::Open(storeFile));
  Engine engine;
  engine.SetSceneCatalog(std::make_shared<OneScene>());
  engine.LoadSceneNow("05 MatchingPlay");
  Ledger start = Read(GetPrefs());
  auto clock = std::make_shared<FixedClock>(*ParseRoundTrip(kFirstDay) +
                                            Duration::FromTicks(kClaimStep.ticks() * start.claims));
  InstallDeviceClock(clock);
  AppController::folderlevelName = kLevelKey;
  LevelContext::SceneWhereYouGo = "04 ScreenSelection 1";
  if (GetPrefs().GetInt(kLevelKey) == 0) GetPrefs().SetInt(kLevelKey, 1);
  int purchases = start.purchases;
  auto report = [reportFd](char c) {
    char line[2] = {c, '\n'};
    if (write(reportFd, line, 2) != 2) _exit(3);
  };
  auto fresh = [&engine] { engine.LoadSceneNow("05 MatchingPlay"); };
  report('R');
  for (int i = 0; i < 4000; ++i) {
    switch (i % kEvents) {
      case kLevel: {
        fresh();
        CoinAdding* run = CoinDialog(engine);
        engine.RunFrames(1);
        run->NoThanks();
        report('L');
        engine.RunFrames(10);  // a part of the run: the counter counts, the coins fly
        break;
      }
      case kClaim: {
        fresh();
        clock->Advance(kClaimStep);
        Node* holder = engine.CreateNode("Calendar");
        holder->SetActive(false);  // a calendar of this scene only: not kept across scenes
        auto* calendar = holder->AddComponent<DailyRewards>();
        calendar->isSingleton = false;
        holder->SetActive(true);
        CoinAdding* run = CoinDialog(engine);
        engine.RunFrames(1);
        if (calendar->availableReward < 1) _exit(4);
        calendar->ClaimPrize();
        report('C');
        run->DailRewardCall();
        engine.RunFrames(10);
        break;
      }
      case kPurchase: {
        fresh();
        Node* item = engine.CreateNode("Item");
        item->AddChild("Lock");
        Node* dialog = engine.CreateNode("CoinSale");
        auto* sale = dialog->AddComponent<CoinSalePurchase>();
        sale->myCoinValue = kPrice;
        sale->ObjectName = ItemKey(++purchases);
        sale->RequestingObject = item;
        engine.RunFrames(1);
        sale->BuyItem();
        if (GetPrefs().GetInt(sale->ObjectName) != 1) _exit(5);
        report('P');
        break;
      }
      case kVideo: {
        fresh();
        CoinAdding* run = CoinDialog(engine);
        auto* offer = run->node()->AddComponent<RewardedVideoAdCaller>();
        offer->HomeDialog = offer->SelectionCoin = true;
        engine.RunFrames(1);
        offer->VideoWatches();
        report('V');
        engine.RunFrames(10);
        break;
      }
    }
  }
  _exit(0);
}

// ---- The parent: kill, reopen, check --------------------------------------------------------------

int Kills() {
  const char* n = std::getenv("LIP_COIN_KILLS");
  return n ? std::max(1, std::atoi(n)) : 50;
}

TEST(CoinKillTest, EveryRewardIsWholeAfterAKillAtAnyMoment) {
  ResetGameState();
  GetResources().SetRoot(LIP_BINARY_DIR "/content");
  ASSERT_EQ(GetSettings().game().dailyCalendar.size(), 7u);
  testing::TempFolder dir;
  const std::string storeFile = (dir.path() / "prefs.db").string();
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayUs(0, 50000);

  const int wanted = Kills();
  int kills = 0, runs = 0, inFlight = 0, events = 0;
  Ledger before;
  while (kills < wanted) {
    ASSERT_LT(runs, wanted * 3) << "the child keeps finishing before it is killed";
    ++runs;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(storeFile, fds[1]);
    }
    close(fds[1]);
    // Wait for the child to be ready, then let it run for a random while.
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1) << "the child died before it was ready";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string reported;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
      reported.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the child failed with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (WIFSIGNALED(status)) ++kills;

    int done[kEvents] = {}, reportedEvents = 0;
    for (char r : reported) {
      if (r == '\n') continue;
      ++done[r == 'L' ? kLevel : r == 'C' ? kClaim : r == 'P' ? kPurchase : kVideo];
      ++reportedEvents;
    }

    // Reopen the store as the next start of the game would.
    std::unique_ptr<PrefStore> prefs = PrefStore::Open(storeFile);
    const Ledger after = Read(*prefs);
    const int dL = after.levels - before.levels, dC = after.claims - before.claims,
              dP = after.purchases - before.purchases;
    SCOPED_TRACE(::testing::Message()
                 << "run " << runs << ": levels +" << dL << ", claims +" << dC << ", purchases +" << dP
                 << ", total " << before.total << " -> " << after.total << ", reported " << reportedEvents);
    // Everything reported as done is in the store; at most the one event in flight beyond it.
    EXPECT_GE(dL, done[kLevel]);
    EXPECT_GE(dC, done[kClaim]);
    EXPECT_GE(dP, done[kPurchase]);
    // The prefixes of the cycle that give these keys; the total must be that of one of them.
    bool matched = false;
    for (int n = 0; n <= kEvents * (dL + 1) && !matched; ++n) {
      const int l = (n + 3) / 4, cl = (n + 2) / 4, p = (n + 1) / 4, v = n / 4;
      if (l != dL || cl != dC || p != dP || v < done[kVideo]) continue;
      int total = before.total + l * kLevelCoins - p * kPrice + v * kVideoCoins;
      for (int k = 1; k <= cl; ++k) total += ClaimCoins(before.claims + k);
      if (total == after.total) {
        matched = true;
        if (n > reportedEvents) ++inFlight;
        events += n;
      }
    }
    ASSERT_TRUE(matched) << "the coin total " << after.total << " is not that of whole rewards";
    before = after;
  }
  // The figures of the run, for the record.
  std::printf(
      "coin kill test: %d kills in %d runs, %d rewards stored, %d of them completed in the store but killed "
      "before the child could report them\n",
      kills, runs, events, inFlight);
  SUCCEED();
}

}  // namespace
}  // namespace lip::test
