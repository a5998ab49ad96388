// The selection screens' own buttons as the player presses them: the main carousel's arrow, and
// the ways back to the main selection.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/device/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "select/main_level_selection.h"
#include "selection_scene.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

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
    if (!std::filesystem::exists(std::string(LIP_BINARY_DIR "/content/") + entry["file"].get<std::string>() +
                                 ".json"))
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

// A sideways swipe over the cards turns the carousel as the arrow on that side does; a drag that
// starts and ends on the front card turns it or does nothing, and never opens the card.
TEST_F(SelectionNavigation, TheMainCarouselTurnsWithASwipeAndADragNeverOpensACard) {
  Load("03 ScreenSelection");
  Frames(1);
  const Rect free = ScreenRectOf(*Find("Canvas/Carousel/Free"));
  const Vec2 middle{free.x + free.w / 2, free.y + free.h / 2};
  const auto drag = [&](Vec2 by) {
    DownAt(middle);
    MoveTo({middle.x + by.x, middle.y + by.y}, 8);
    Up();
    Wait(0.6f);
  };
  drag({-free.w * 0.4f, 0});  // the finger to the left: the card from the right comes in
  EXPECT_EQ(MainLevelSelection::g1.get(), Find("Canvas/Carousel/Match"));
  drag({free.w * 0.4f, 0});
  EXPECT_EQ(MainLevelSelection::g1.get(), Find("Canvas/Carousel/Free"));
  // A drag that ends where it began, on the card; an upright drag; a short one that stays on it.
  for (const Vec2 by : {Vec2{60, 0}, Vec2{0, free.h * 0.3f}, Vec2{24, 6}}) {
    DownAt(middle);
    MoveTo({middle.x + by.x, middle.y + by.y}, 6);
    MoveTo(middle, 6);
    Up();
    Wait(0.6f);
    EXPECT_EQ(MainLevelSelection::g1.get(), Find("Canvas/Carousel/Free")) << by.x << "," << by.y;
    EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection") << "the drag opened the card";
  }
  Tap("Canvas/Carousel/Free");
  Wait(1.0f);
  EXPECT_NE(engine.activeSceneName(), "03 ScreenSelection") << "a tap still opens the front card";
}

// Every level tile names its level: a locked one with its own label over the lock, an open one,
// whose preview takes the label's place, with a caption under the preview.
TEST_F(SelectionNavigation, EveryLevelTileNamesItsLevelOpenOrLocked) {
  GetPrefs().SetInt("galaxy/galaxy", 2);
  Load("04 ScreenSelection 1");
  Frames(2);
  const std::string grid = "Canvas/Modes/Galaxy/Scroll/Grid/";
  for (int level : {1, 2}) {
    const std::string tile = grid + "Level " + std::to_string(level);
    EXPECT_FALSE(Shown(tile + "/Label")) << level << ": the preview shows instead";
    ASSERT_TRUE(Shown(tile + "/Caption")) << level;
    EXPECT_EQ(Find(tile + "/Caption")->GetComponent<Text>()->text, "Level " + std::to_string(level));
  }
  EXPECT_TRUE(Shown(grid + "Level 3/Label"));
  EXPECT_EQ(Find(grid + "Level 3/Label")->GetComponent<Text>()->text, "Level 3");
  EXPECT_FALSE(Shown(grid + "Level 3/Caption")) << "one name on a locked tile";
}

struct CarouselShape {
  int width, height;
};

class MainCarouselShapes : public SelectionContentScene,
                           public ::testing::WithParamInterface<CarouselShape> {};

// On every screen shape the side cards rest clear of the arrows, and a step moves the cards through
// the places between their slots rather than swapping them.
TEST_P(MainCarouselShapes, TheCardsSlideAndTheSideCardsRestClearOfTheArrows) {
  const auto apart = [](const Rect& a, const Rect& b) {
    return a.xMax() <= b.x + 0.5f || b.xMax() <= a.x + 0.5f || a.yMax() <= b.y + 0.5f ||
           b.yMax() <= a.y + 0.5f;
  };
  Screen::SetSize(GetParam().width, GetParam().height);
  Load("03 ScreenSelection");
  Frames(1);
  for (const char* arrow : {"Canvas/Left", "Canvas/Right"})
    for (const char* card : {"Canvas/Carousel/Match", "Canvas/Carousel/Special"})
      EXPECT_TRUE(apart(ScreenRectOf(*Find(arrow)), ScreenRectOf(*Find(card))))
          << arrow << " covers " << card;

  // Right brings Match from its side slot to the front: half-way through, it is between the two.
  const float side = Find("Canvas/Carousel/Match")->position().x;
  const float front = Find("Canvas/Carousel/Free")->position().x;
  Tap("Canvas/Right");
  Wait(0.15f);
  const float now = Find("Canvas/Carousel/Match")->position().x;
  EXPECT_GT(now, std::min(side, front) + 10.0f);
  EXPECT_LT(now, std::max(side, front) - 10.0f);
  Wait(0.5f);
  EXPECT_NEAR(Find("Canvas/Carousel/Match")->position().x, front, 1e-3f);
}

// The main selection's rows share a taller screen's height between them: no band between two rows
// is more than twice as tall, for the screen's size, as the tallest band on the reference shape.
TEST_P(MainCarouselShapes, TheRowsShareATallerScreensHeight) {
  const char* rows[] = {"Canvas/TopBar", "Canvas/Title",      "Canvas/Carousel/Free", "Canvas/Dots",
                        "Canvas/Pick",   "Canvas/Categories", "Canvas/Extras",        "Canvas/BottomBar"};
  const auto widestBand = [&](int w, int h) {
    Screen::SetSize(w, h);
    Load("03 ScreenSelection");
    Frames(1);
    float widest = 0;
    for (size_t i = 0; i + 1 < std::size(rows); ++i) {
      const Rect above = ScreenRectOf(*Find(rows[i])), below = ScreenRectOf(*Find(rows[i + 1]));
      widest = std::max(widest, above.y - below.yMax());
    }
    return widest / std::min(w / 720.0f, h / 1280.0f);  // in the reference's pixels
  };
  const float reference = widestBand(720, 1280);
  const float here = widestBand(GetParam().width, GetParam().height);
  EXPECT_LT(here, 2 * reference) << GetParam().width << "x" << GetParam().height;
}

INSTANTIATE_TEST_SUITE_P(PhoneTallTablet, MainCarouselShapes,
                         ::testing::Values(CarouselShape{720, 1280}, CarouselShape{1080, 2400},
                                           CarouselShape{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The grid panels reach as far down to the bar below them on every shape: a taller phone gives
// them the extra height instead of a blank band, and so does each category the carousel brings
// to the front.
TEST_F(SelectionNavigation, GridPanelsKeepTheirMarginAboveTheBottomBarOnEveryShape) {
  struct Grids {
    const char* scene;
    std::vector<const char*> panels;  // in the order the right arrow brings them to the front
    const char* below;                // the control under the panels
  };
  const Grids grids[] = {{"04 ScreenSelection 1",
                          {"Canvas/Modes/Galaxy/Scroll", "Canvas/Modes/Nature/Scroll",
                           "Canvas/Modes/Patterns/Scroll", "Canvas/Modes/Sweet/Scroll"},
                          "Canvas/Left"},
                         {"11 SpecialSelection", {"Canvas/Scroll"}, "Canvas/CoinBar"}};
  const std::pair<int, int> shapes[] = {{720, 1280}, {1080, 2400}, {1536, 2048}};
  for (const Grids& g : grids) {
    std::vector<float> margins;  // on the reference screen, in reference pixels
    for (const auto& [w, h] : shapes) {
      SCOPED_TRACE(testing::Message() << g.scene << " at " << w << "x" << h);
      Screen::SetSize(w, h);
      Load(g.scene);
      Frames(1);
      const float scale = std::min(w / 720.0f, h / 1280.0f);
      for (size_t k = 0; k < g.panels.size(); ++k) {
        SCOPED_TRACE(g.panels[k]);
        if (k > 0) {
          Tap("Canvas/Right");
          Wait(0.6f);
        }
        const float margin =
            (ScreenRectOf(*Find(g.panels[k])).y - ScreenRectOf(*Find(g.below)).yMax()) / scale;
        if (margins.size() < g.panels.size())
          margins.push_back(margin);
        else
          EXPECT_NEAR(margin, margins[k], 1.0f);
        EXPECT_GT(margin, 0.0f);
      }
    }
  }
}

struct WayBack {
  const char* scene;
  const char* button;
  const char* event;  // "" for none
};

// Each category button of the main selection opens the level grids with its own category in
// front, turned by the carousel's own rotation: the markers agree and the arrows go on from it.
TEST_F(SelectionNavigation, EachCategoryButtonOpensTheGridsWithItsCategoryInFront) {
  const char* categories[] = {"Galaxy", "Nature", "Patterns", "Sweet"};
  GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us panel over the later visits
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(categories[k]);
    Load("03 ScreenSelection");
    Frames(1);
    Tap(std::string("Canvas/Categories/") + categories[k]);
    Wait(0.3f);
    ASSERT_EQ(engine.activeSceneName(), "04 ScreenSelection 1");
    Frames(1);
    auto panel = [&](int j) { return Find(std::string("Canvas/Modes/") + categories[j % 4] + "/Scroll"); };
    auto inFront = [&](int j) {
      for (int other = 0; other < 4; ++other) {
        const bool front = other == j % 4;
        EXPECT_EQ(Shown(std::string("Canvas/Modes/") + categories[other] + "/Marker"), front)
            << categories[other];
        EXPECT_EQ(panel(other)->localScale().x > 0.5f, front) << categories[other];
      }
      EXPECT_EQ(MainLevelSelection::g1.get(), panel(j));
    };
    inFront(k);
    Tap("Canvas/Right");
    Wait(0.6f);
    inFront(k + 1);
    Tap("Canvas/Left");
    Wait(0.6f);
    Tap("Canvas/Left");
    Wait(0.6f);
    inFront(k + 3);
  }
}

TEST_F(SelectionNavigation, EverySelectionLeadsBackToTheMainSelection) {
  const WayBack ways[] = {{"04 ScreenSelection 1", "Canvas/Home", "Matching_Home"},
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
