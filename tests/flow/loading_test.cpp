// The loading overlay and the scene-start decision whether it stays up.
#include "flow/loading_for_every_scene.h"

#include "flow/dialog_flag.h"
#include "flow/loading_overlay.h"
#include "flow_fixture.h"

namespace lip::test {
namespace {

// One scene start: an overlay root holding the caller, and a separate loading node.
struct Start {
  bool overlay;
  bool loading;
};

class OverlayTest : public FlowTest {
 protected:
  Start RunSceneStart() {
    catalog->entries.clear();
    catalog->Add("Scene", 3, [] {
      std::vector<std::unique_ptr<Node>> roots;
      auto overlay = std::make_unique<Node>("Overlay");
      overlay->AddChild("Caller")->AddComponent<SimpleAdsCaller>();
      roots.push_back(std::move(overlay));
      roots.push_back(std::make_unique<Node>("Loading"));
      return roots;
    });
    // The caller's loading node is a root of the same scene; set it before the first run.
    auto* c = static_cast<FunctionCatalog*>(catalog.get());
    auto build = c->entries.back().build;
    c->entries.back().build = [build] {
      auto roots = build();
      roots[0]->child(0)->GetComponent<SimpleAdsCaller>()->loading = roots[1].get();
      return roots;
    };
    engine.LoadSceneNow("Scene");
    return {engine.FindNode("Overlay")->activeSelf(), engine.FindNode("Loading")->activeSelf()};
  }
};

TEST_F(OverlayTest, FirstStartKeepsOnlyTheLoadingNodeLaterStartsHideBoth) {
  Start first = RunSceneStart();
  EXPECT_FALSE(first.overlay);
  EXPECT_TRUE(first.loading);
  EXPECT_TRUE(SimpleAdsCaller::secondtime);
  for (int i = 0; i < 2; ++i) {
    Start later = RunSceneStart();
    EXPECT_FALSE(later.overlay);
    EXPECT_FALSE(later.loading);
  }
}

TEST_F(OverlayTest, AKeepRequestHoldsTheOverlayForOneStartOnly) {
  SimpleAdsCaller::secondtime = true;
  for (bool* request : {&AppController::VideoAdCall, &AppController::cpAllowFalse}) {
    *request = true;
    Start kept = RunSceneStart();
    EXPECT_TRUE(kept.overlay);
    EXPECT_TRUE(kept.loading);
    EXPECT_FALSE(*request);
    Start next = RunSceneStart();
    EXPECT_FALSE(next.overlay);
    EXPECT_FALSE(next.loading);
  }
}

TEST_F(OverlayTest, ReviewBuildHidesTheOverlayAndLeavesTheRequestsAlone) {
  GetRemoteSettings().SetBool("ReviewGame_7", true);
  AppController::VideoAdCall = true;
  Start s = RunSceneStart();
  EXPECT_FALSE(s.overlay);
  EXPECT_TRUE(s.loading);
  EXPECT_TRUE(AppController::VideoAdCall);
  EXPECT_FALSE(SimpleAdsCaller::secondtime);
}

TEST_F(FlowTest, LoadingScreenIsModalAndHidesAfterThreeSecondsShowingTheMenu) {
  Node* menu = engine.CreateNode("Menu");
  menu->SetActive(false);
  Node* loading = engine.CreateNode("Loading");
  loading->SetActive(false);
  loading->AddComponent<DialogEnable>();
  auto* screen = loading->AddComponent<LoadingForEveryScene>();
  screen->MainMenu = true;
  screen->g = menu;

  loading->SetActive(true);
  EXPECT_EQ(LoadingForEveryScene::loadingScript.get(), screen);
  EXPECT_TRUE(AppController::IsDialog);
  Seconds(2.9f);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(AppController::IsDialog);
}

TEST_F(FlowTest, LoadingScreenOutsideTheMenuLeavesItsNodeAlone) {
  Node* other = engine.CreateNode("Other");
  other->SetActive(false);
  Node* loading = engine.CreateNode("Loading");
  loading->AddComponent<LoadingForEveryScene>()->g = other;
  Seconds(3.1f);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(FlowTest, LevelTemplatePathFollowsTheSharedState) {
  AppController::levelName = "03 Level/sweet/sweet";
  AppController::currentLevelSelected = 12;
  EXPECT_EQ(LoadingForEveryScene::LevelTemplatePath(), "03 Level/sweet/sweet 1 (12)");
}

}  // namespace
}  // namespace lip::test
