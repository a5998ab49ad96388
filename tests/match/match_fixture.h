// A small engine for the matching and photo components: a scene table whose scenes are empty
// (so scene loads are seen by name), fresh preferences and analytics, and the shared state reset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "paint/celebration.h"
#include "photo/main_share.h"
#include "photo/photo_capture.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "tools/matching.h"

namespace lip::test {

class EmptyScenes : public SceneCatalog {
 public:
  std::vector<std::string> built;
  int IndexOf(std::string_view name) const override {
    for (const SceneEntry& e : BuildTableScenes())
      if (e.name == name) return e.index;
    return -1;
  }
  std::string NameOf(int index) const override {
    for (const SceneEntry& e : BuildTableScenes())
      if (e.index == index) return e.name;
    return "";
  }
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override {
    built.emplace_back(name);
    std::vector<std::unique_ptr<Node>> roots;
    roots.push_back(std::make_unique<Node>("Root"));
    return roots;
  }
};

class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.reset();
    ResetGameState();
    photo::SetScreenCapture({});
    engine_ = std::make_unique<Engine>();
    scenes_ = std::make_shared<EmptyScenes>();
    engine_->SetSceneCatalog(scenes_);
    engine_->LoadSceneNow("05 MatchingPlay");
    scenes_->built.clear();
  }
  void TearDown() override {
    photo::SetScreenCapture({});
    engine_.reset();
  }

  Engine& engine() { return *engine_; }
  void Run(float seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  // The photo frame's share panel "SharePanel" under `root`: the button "Share" carries the panel's
  // MainShare, and its picture and those of "no-thankx" and "cross" are the share's otherButtons1.
  static MainShare* AddSharePanel(Node* root) {
    Node* panel = root->AddChild("SharePanel");
    Node* shareButton = panel->AddChild("Share");
    MainShare* share = shareButton->AddComponent<MainShare>();
    share->otherButtons1.push_back(shareButton->AddComponent<Image>());
    for (const char* name : {"no-thankx", "cross"})
      share->otherButtons1.push_back(panel->AddChild(name)->AddComponent<Image>());
    return share;
  }

  // The scenes loaded since the test began, in order.
  const std::vector<std::string>& loaded() const { return scenes_->built; }

  std::unique_ptr<Engine> engine_;
  std::shared_ptr<EmptyScenes> scenes_;
};

}  // namespace lip::test
