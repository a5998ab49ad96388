// The selection screens' own buttons as the player presses them: the main carousel's arrow, and
// the ways back to the main selection.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ui/button.h"
#include "selection_scene.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

using SelectionNavigation = SelectionContentScene;

// Going home asks the next scene start to keep its loading cover up. Every scene the player can
// reach has the overlay whose start honours that request and clears it, so it never leaks into
// the start of a later scene as an unexpected loading screen.
TEST_F(SelectionNavigation, EverySceneStartHonoursAndClearsTheKeepTheCoverRequest) {
  std::ifstream in(LIP_BINARY_DIR "/content/scenes.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  int checked = 0;
  for (const nlohmann::json& entry : table) {
    const std::string scene = entry["name"];
    // The intro is the loading screen itself; the probe only measures frames.
    if (scene == "0 Loading" || scene == "21 Probe Synthetic") continue;
    if (!std::filesystem::exists(std::string(LIP_BINARY_DIR "/content/") + entry["file"].get<std::string>() + ".json"))
      continue;  // not built yet
    SCOPED_TRACE(scene);
    AppController::levelName = "03 Level/galaxy/galaxy";
    AppController::currentLevelSelected = 1;
    AppController::VideoAdCall = true;
    Load(scene);
    Frames(1);
    EXPECT_FALSE(AppController::VideoAdCall);
    EXPECT_TRUE(Shown("Loading/Cover"));
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

TEST_F(SelectionNavigation, ThreeRightTapsOnTheMainCarouselBringFreeStyleBack) {
  Load("03 ScreenSelection");
  Frames(1);
  const char* items[] = {"Canvas/Carousel/Free", "Canvas/Carousel/Match", "Canvas/Carousel/Special"};
  Vec3 start[3];
  for (int k = 0; k < 3; ++k) start[k] = Find(items[k])->position();
  const char* fronts[] = {"Canvas/Carousel/Match", "Canvas/Carousel/Special", "Canvas/Carousel/Free"};
  for (const char* front : fronts) {
    SCOPED_TRACE(front);
    Tap("Canvas/Right");
    Wait(0.6f);
    EXPECT_EQ(MainLevelSelection::g1.get(), Find(front));
    for (const char* item : items)
      EXPECT_EQ(Find(item)->GetComponent<Button>()->interactable, std::string(item) == front) << item;
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(Find(items[k])->position().x, start[k].x, 1e-3f) << items[k];
    EXPECT_NEAR(Find(items[k])->position().y, start[k].y, 1e-3f) << items[k];
  }
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

struct WayBack {
  const char* scene;
  const char* button;
  const char* event;  // "" for none
};

TEST_F(SelectionNavigation, EverySelectionLeadsBackToTheMainSelection) {
  const WayBack ways[] = {{"04 ScreenSelection 1", "Canvas/Home", ""},
                          {"11 SpecialSelection", "Canvas/Back", "Special_Home"}};
  for (const WayBack& way : ways) {
    SCOPED_TRACE(way.scene);
    GetAnalytics().Clear();
    Load(way.scene);
    Frames(1);
    Tap(way.button);
    Frames(2);
    EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
    if (*way.event) {
      EXPECT_TRUE(Sent(way.event));
    }
  }
}

}  // namespace
}  // namespace lip::test
