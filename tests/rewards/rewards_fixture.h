// A fresh process for each coin and calendar test: the shared state at its start values, an empty
// preference store, the real content root, a fixed device clock, and an engine whose scenes are
// named only (loading one replaces the scene with an empty root), so a run's end can be seen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/game_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "rewards/coin_adding.h"
#include "rewards/daily_rewards.h"
#include "state/app_controller.h"
#include "state/level_context.h"
#include "state/pref_keys.h"

namespace lip::test {

class NamedScenes : public SceneCatalog {
 public:
  int IndexOf(std::string_view name) const override { return name == "03 ScreenSelection" ? 3 : 50; }
  std::string NameOf(int) const override { return ""; }
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override {
    std::vector<std::unique_ptr<Node>> roots;
    roots.push_back(std::make_unique<Node>(std::string(name) + " root"));
    return roots;
  }
};

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    DailyRewards::instance = nullptr;
    GetResources().SetRoot(LIP_BINARY_DIR "/content");
    engine.SetSceneCatalog(std::make_shared<NamedScenes>());
    engine.LoadSceneNow("05 MatchingPlay");
    clock = std::make_shared<FixedClock>(*ParseRoundTrip("2026-03-01T09:00:00.0000000+01:00"));
    InstallDeviceClock(clock);
  }
  void TearDown() override {
    InstallDeviceClock(nullptr);
    AppController::ResetForTests();
    LevelContext::ResetLevelContextForTests();
    CoinAdding::ResetForTests();
  }

  void Frames(int n = 1) { engine.RunFrames(n, 1.0f / 60.0f); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  int Total() const { return GetPrefs().GetInt(keys::kTotalCoin); }

  // A coin dialog as the scenes build one: the run's node, a claim button, a wallet whose child 0
  // is the counter, a sparkle beside it, a coin template, a video offer and a sound node.
  CoinAdding* MakeCoinDialog(const std::string& shown = "0") {
    Node* dialog = engine.CreateNode("Dialog");
    Node* wallet = dialog->AddChild("Wallet");
    counter = wallet->AddChild("Count")->AddComponent<Text>();
    counter->text = shown;
    Node* sparkle = wallet->AddChild("Sparkle");
    sparkle->SetActive(false);
    Node* claim = dialog->AddChild("Collect");
    claim->SetLocalPosition({0, -160, 0});
    Node* coin = dialog->AddChild("CoinFly");
    coin->SetActive(false);
    Node* video = dialog->AddChild("Video");
    Node* sound = dialog->AddChild("Sound");
    auto* run = dialog->AddComponent<CoinAdding>();
    run->coin = coin;
    run->coin1 = coin;
    run->particals = sparkle;
    run->ClamBtn = claim;
    run->watchVideo = video;
    run->drag = claim;
    run->sound = sound;
    return run;
  }
  // The coins in flight or landed: copies of the template under the run's node.
  int CoinsShown(const CoinAdding& run) const {
    int n = 0;
    for (const auto& c : run.node()->children())
      if (c->name() == "CoinFly" && c->activeSelf()) ++n;
    return n;
  }

  Engine engine;
  std::shared_ptr<FixedClock> clock;
  Text* counter = nullptr;
};

}  // namespace lip::test
