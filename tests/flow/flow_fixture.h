// A fresh process for each flow test: the shared state at its start values, an empty preference
// store, no analytics, no remote values, the real content root, a 720 x 1280 screen, and an
// engine whose scenes are built by small functions under the build indices the game uses.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/ad_kit.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "select/casual_select.h"
#include "state/app_controller.h"

namespace lip::test {

using SceneBuilder = std::function<std::vector<std::unique_ptr<Node>>()>;

class FunctionCatalog : public SceneCatalog {
 public:
  struct Entry {
    std::string name;
    int index;
    SceneBuilder build;
  };
  std::vector<Entry> entries;

  void Add(std::string name, int index, SceneBuilder build = {}) {
    entries.push_back({std::move(name), index, std::move(build)});
  }
  int IndexOf(std::string_view name) const override {
    for (const auto& e : entries)
      if (e.name == name) return e.index;
    return -1;
  }
  std::string NameOf(int index) const override {
    for (const auto& e : entries)
      if (e.index == index) return e.name;
    return "";
  }
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override {
    for (const auto& e : entries)
      if (e.name == name) {
        if (e.build) return e.build();
        std::vector<std::unique_ptr<Node>> roots;
        roots.push_back(std::make_unique<Node>(std::string(name) + " root"));
        return roots;
      }
    return {};
  }
};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GetRemoteSettings().Clear();
    SetAdKit(nullptr);
    GetRemoteConfig().Clear();
    GetAdTestValues() = {};
    GetResources().SetRoot(LIP_BINARY_DIR "/content");
    GameRandom().Seed(7);
    catalog = std::make_shared<FunctionCatalog>();
    // The build table's scenes, each empty unless a test builds it.
    for (const SceneEntry& e : BuildTableScenes()) catalog->Add(e.name, e.index);
    engine.SetSceneCatalog(catalog);
  }
  void TearDown() override {
    Screen::SetSize(720, 1280);
    AppController::ResetForTests();
    CasualSelect::ResetLevelContextForTests();
  }

  void Frames(int n = 1) { engine.RunFrames(n, 1.0f / 60.0f); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  Node* MakeCamera() {
    Node* n = engine.CreateNode("Main Camera");
    n->AddComponent<Camera>();
    n->SetLocalPosition({0, 0, -10});
    return n;
  }

  Engine engine;
  std::shared_ptr<FunctionCatalog> catalog;
};

}  // namespace lip::test
