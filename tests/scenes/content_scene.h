// A scene of the game's own content (the build's content folder), loaded through the build table
// and played through the finger as a player would: screen pixels, origin bottom-left.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "state/touch.h"

namespace lip::test {

class ContentScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GetResources().SetRoot(std::string(LIP_BINARY_DIR) + "/content");
    engine.SetSceneCatalog(ContentSceneCatalog::Load());
  }

  void Load(const std::string& scene) { ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene; }
  void Frames(int n) { engine.RunFrames(n); }
  void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  Input& input() { return engine.Module<Input>(); }
  void Down(Vec2 p) {
    input().FingerDown(0, p);
    Frames(1);
  }
  // Moves the finger to `p` in `frames` even steps.
  void MoveTo(Vec2 p, int frames = 10) {
    for (int k = 1; k <= frames; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(frames);
      input().FingerMove(0, {finger_.x + (p.x - finger_.x) * t, finger_.y + (p.y - finger_.y) * t});
      Frames(1);
    }
    finger_ = p;
  }
  void Up() {
    input().FingerUp(0, finger_);
    Frames(1);
  }
  void DownAt(Vec2 p) {
    finger_ = p;
    Down(p);
  }
  // Presses and lets go in the middle of a node's picture on screen.
  void Tap(const std::string& path) {
    Node* n = engine.FindNode(path);
    ASSERT_NE(n, nullptr) << path;
    const Rect r = ScreenRectOf(*n);
    DownAt({r.x + r.w / 2, r.y + r.h / 2});
    Up();
  }
  Node* Find(const std::string& path) {
    Node* n = engine.FindNode(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }

  Engine engine;
  LogCapture log;
  Vec2 finger_{};
};

}  // namespace lip::test
