// Every scene of the build table on the phone and tablet shapes the game supports: each live
// button shows inside the screen (where a scroll view's mask lets it show at all), no two
// buttons of one canvas cover each other, and every bar (the game's bar picture) lies against
// the screen's edge it belongs to (the top, or the bottom for one in the lower half), a
// mini-game's across the whole width. The scene list is the build table's, so a scene added
// to the game is checked without touching this test.
#include "screen_walk.h"
#include "selection_scene.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  bool miniGamesOnly = false;  // a shape only the mini-games are laid out for so far
};

bool IsMiniGame(const std::string& scene) {
  return scene == "02 Wash" || scene == "07 WipeOff" || scene == "08 Doodle" || scene == "09 Practice";
}

// Each button's picture inside the screen, and no two pressable ones of a canvas over each other
// (nor where they take touches).
void CheckButtons(const std::vector<OnScreen>& buttons, float w, float h) {
  const float slack = 0.5f;
  for (const OnScreen& b : buttons) {
    EXPECT_TRUE(b.picture.x >= -slack && b.picture.y >= -slack && b.picture.xMax() <= w + slack &&
                b.picture.yMax() <= h + slack)
        << b.node->Path() << " at " << Describe(b.picture) << " leaves the " << w << " x " << h << " screen";
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      if (buttons[i].canvas != buttons[j].canvas || !buttons[i].pressable || !buttons[j].pressable) continue;
      const Rect both = Intersection(buttons[i].rect, buttons[j].rect);
      EXPECT_FALSE(both.w > slack && both.h > slack)
          << buttons[i].node->Path() << " " << Describe(buttons[i].rect) << " overlaps "
          << buttons[j].node->Path() << " " << Describe(buttons[j].rect);
    }
}

// The shown bars of the scene: live pictures of the game's bar.
void CollectBars(const Node& n, std::vector<const Node*>& out) {
  if (!n.activeInHierarchy()) return;
  const Image* picture = n.GetComponent<Image>();
  const Sprite* sprite = picture && picture->live() ? picture->sprite.get() : nullptr;
  if (sprite && sprite->name == "topbar") out.push_back(&n);  // "ui/topbar"
  for (const auto& child : n.children()) CollectBars(*child, out);
}

// Each bar against its edge of the screen, never floating inside it; with `across`, over the
// whole width too (the mini-games' bars; free style's tool bars keep the layout's width on the
// widest screens).
void CheckBars(const std::vector<const Node*>& bars, float w, float h, bool across) {
  const float slack = 1.5f;
  for (const Node* bar : bars) {
    const Rect r = ScreenRectOf(*bar);
    const bool top = r.y + r.h / 2 > h / 2;
    EXPECT_TRUE(top ? r.yMax() >= h - slack : r.y <= slack)
        << bar->Path() << " at " << Describe(r) << " floats off the " << (top ? "top" : "bottom")
        << " of the " << w << " x " << h << " screen";
    EXPECT_TRUE(!across || (r.x <= slack && r.xMax() >= w - slack))
        << bar->Path() << " at " << Describe(r) << " does not span the " << w << " wide screen";
  }
}

class ScreenShapes : public SelectionContentScene, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, EveryButtonOfEverySceneShowsInsideTheScreenAndApartFromTheOthers) {
  const auto catalog = ContentSceneCatalog::Load();
  ASSERT_FALSE(catalog->entries().empty());
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  for (const SceneEntry& scene : catalog->entries()) {
    if (GetParam().miniGamesOnly && !IsMiniGame(scene.name)) continue;
    SCOPED_TRACE(scene.name);
    PrepareSceneWalk(GetParam().width, GetParam().height);
    Load(scene.name);
    Wait(3.5f);
    if (engine.activeSceneName() != scene.name) continue;  // a scene that hands over at once
    std::vector<OnScreen> buttons;
    for (const Node* root : engine.Roots()) CollectButtons(*root, buttons);
    CheckButtons(buttons, w, h);
    std::vector<const Node*> bars;
    for (const Node* root : engine.Roots()) CollectBars(*root, bars);
    CheckBars(bars, w, h, IsMiniGame(scene.name));
    // Each panel the scene can open, on its own: it covers what is under it, so its buttons are
    // checked among themselves.
    std::vector<Node*> panels;
    for (Node* root : engine.Roots()) CollectPanels(*root, panels);
    for (Node* panel : panels) {
      SCOPED_TRACE(panel->Path());
      panel->SetActive(true);
      Frames(1);
      std::vector<OnScreen> own;
      CollectButtons(*panel, own);
      CheckButtons(own, w, h);
      panel->SetActive(false);
      Frames(1);
      if (engine.activeSceneName() != scene.name) break;  // a panel that moves on at once
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"phone_9x16", 720, 1280}, Shape{"tall_9x19_5", 1080, 2340},
                                           Shape{"tall_9x20", 1080, 2400},
                                           Shape{"tall_9x19_5_wide", 1170, 2532},
                                           Shape{"tablet_3x4", 1536, 2048}, Shape{"landscape_4x3", 1280, 960},
                                           Shape{"landscape_16x9", 1280, 720, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
