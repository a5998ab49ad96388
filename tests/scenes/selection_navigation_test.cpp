// The selection screens' own buttons as the player presses them: the main carousel's arrow, and
// the ways back to the main selection.
#include "platform/ui/button.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

using SelectionNavigation = SelectionContentScene;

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
