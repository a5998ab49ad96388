// The game's own scene files, loaded through the build table as the game loads them, with a
// finger that taps interface nodes where the player would.
#pragma once

#include <string>
#include <string_view>

#include "ads/ads_defination.h"
#include "ads/in_app_review.h"
#include "flow_fixture.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/screen_rect.h"
#include "platform/scene/content.h"
#include "platform/ui/input.h"

namespace lip::test {

class ContentSceneTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GetDevice() = Device();
    GetTemplates().Clear();
    engine.SetSceneCatalog(ContentSceneCatalog::Load());
  }

  // Loads a scene as a scene change does (at the end of a frame), then runs its first frame.
  void Enter(std::string_view name) {
    engine.LoadScene(name);
    Frames(1);
    ASSERT_EQ(engine.activeSceneName(), name);
    Frames(1);
  }
  Node* Find(std::string_view path) {
    Node* n = engine.FindNode(path);
    EXPECT_NE(n, nullptr) << "no node " << path;
    return n;
  }
  Input& input() { return engine.Module<Input>(); }
  // Finger down and up on the middle of a node's on-screen rectangle, one frame each.
  void Tap(std::string_view path) {
    Node* n = Find(path);
    if (!n) return;
    Rect r = ScreenRectOf(*n);
    Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    input().FingerDown(0, p);
    Frames(1);
    input().FingerUp(0, p);
    Frames(1);
  }
  void Back() {
    input().PressBack();
    Frames(1);
  }
  bool Shown(std::string_view path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
};

}  // namespace lip::test
