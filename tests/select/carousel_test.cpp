// The carousels driven through their arrows: the three items with page dots (built here), and the
// four category grids of the matching selection scene.
#include <gtest/gtest.h>

#include <array>

#include "../platform/ui_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "select/main_level_selection.h"
#include "selection_fixture.h"

namespace lip::test {
namespace {

// Three items in a row, the front one big in the middle and drawn last; two arrows; three dots.
class ThreeItems : public UiScene {
 protected:
  // MainLevelSelection keeps its slots (g1 and the rest) in statics that both arrows share, so
  // they are cleared before an arrow is made; otherwise a test would start from the order the last
  // one left.
  void SetUp() override {
    UiScene::SetUp();
    MainLevelSelection::ResetForTests();
    Node* canvas = MakeCanvas("Canvas")->node();
    row = canvas->AddChild("Items");
    // Item 0 stands in the middle, item 1 to its right and item 2 to its left, so a right step
    // brings item 1 to the front and a left step item 2.
    const std::array<Vec2, 3> at = {Vec2{0, 100}, Vec2{250, 100}, Vec2{-250, 100}};
    const std::array<float, 3> size = {1.0f, 0.6f, 0.6f};
    for (int k = 0; k < 3; ++k) {
      items[k] = MakeImage(row, "Item" + std::to_string(k), at[k], {200, 200})->node();
      items[k]->SetLocalScale({size[k], size[k], 1});
      items[k]->AddComponent<Button>()->interactable = k == 0;
      dots[k] = canvas->AddChild("Dot" + std::to_string(k));
      dots[k]->AddChild("Mark")->SetActive(k == 0);
    }
    // The items were added in the order 0, 1, 2. Moving item 0 to the end gives the sibling
    // indices 2, 0, 1, which startSibling records; index 2 is the front place, drawn over the
    // other two.
    items[0]->SetAsLastSibling();
    for (int k = 0; k < 3; ++k) startSibling[k] = items[k]->siblingIndex();
    right = MakeArrow(canvas, "Right", {250, -500});
    left = MakeArrow(canvas, "Left", {-250, -500});
    // Both arrows must exist before either is bound, because each step is handed the opposite
    // arrow's node.
    Bind(right, &MainLevelSelection::Right, left);
    Bind(left, &MainLevelSelection::Left, right);
    Frame();
  }

  // Each arrow carries its own carousel component, with fields pointing at the same items and
  // dots. The fields are still unset when the component joins the node, which is why the arrow is
  // switched off and on once they are filled.
  Node* MakeArrow(Node* canvas, const std::string& name, Vec2 at) {
    Node* arrow = MakeImage(canvas, name, at, {96, 96})->node();
    arrow->AddComponent<Button>();
    auto* carousel = arrow->AddComponent<MainLevelSelection>();
    carousel->free = items[0];
    carousel->match = items[1];
    carousel->special = items[2];
    carousel->dot1 = dots[0];
    carousel->dot2 = dots[1];
    carousel->dot3 = dots[2];
    arrow->SetActive(false);  // each activation copies the fields into the slots
    arrow->SetActive(true);
    return arrow;
  }
  // The step is a pointer to member, so one helper serves both directions. The listener holds the
  // carousel by raw pointer, which is good for as long as the arrow node lives.
  void Bind(Node* arrow, void (MainLevelSelection::*step)(Node*), Node* other) {
    auto* carousel = arrow->GetComponent<MainLevelSelection>();
    arrow->GetComponent<Button>()->AddListener([carousel, step, other] { (carousel->*step)(other); });
  }
  // Goes through a real tap instead of calling the step, so a button that is not interactable
  // ignores it.
  void Press(Node* arrow) {
    Tap(NodeToScreenPoint(*arrow, {0, 0, 0}));
    engine.RunFrames(30);  // half a second: the step has ended
  }
  bool Pressable(Node* n) { return n->GetComponent<Button>()->interactable; }
  // The dot node itself stays active; its first child, the mark, is what switches on and off.
  bool Lit(int k) { return dots[k]->child(0)->activeSelf(); }

  Node* row = nullptr;
  std::array<Node*, 3> items{}, dots{};
  std::array<int, 3> startSibling{};
  Node *right = nullptr, *left = nullptr;
};

// With three items the front runs 0, 1, 2 and back to 0, so the third step must restore position,
// scale, drawing order, buttons and dots together.
TEST_F(ThreeItems, ThreeRightStepsBringEverythingBack) {
  std::array<Vec3, 3> position, scale;
  // Taken before the first press, as the places to compare with once the circle is closed.
  for (int k = 0; k < 3; ++k) position[k] = items[k]->position(), scale[k] = items[k]->localScale();

  Press(right);
  ExpectNear({items[1]->position().x, items[1]->position().y}, {position[0].x, position[0].y});
  EXPECT_FLOAT_EQ(items[1]->localScale().x, 1.0f);
  EXPECT_TRUE(Pressable(items[1]));
  EXPECT_FALSE(Pressable(items[0]));
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(0));
  EXPECT_EQ(MainLevelSelection::g1.get(), items[1]);

  Press(right);
  Press(right);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ExpectNear({items[k]->position().x, items[k]->position().y}, {position[k].x, position[k].y});
    EXPECT_FLOAT_EQ(items[k]->localScale().x, scale[k].x);
    EXPECT_FLOAT_EQ(items[k]->localScale().y, scale[k].y);
    // The drawing order must come back as well: indices 2, 0, 1 for items 0, 1, 2.
    EXPECT_EQ(items[k]->siblingIndex(), startSibling[k]);
    EXPECT_EQ(Pressable(items[k]), k == 0);
    EXPECT_EQ(Lit(k), k == 0);
  }
  EXPECT_TRUE(Pressable(right));
  EXPECT_TRUE(Pressable(left));
}

TEST_F(ThreeItems, LeftBringsTheThirdItemToTheFront) {
  const Vec3 front = items[0]->position();
  Press(left);
  ExpectNear({items[2]->position().x, items[2]->position().y}, {front.x, front.y});
  EXPECT_TRUE(Pressable(items[2]));
  EXPECT_FALSE(Pressable(items[0]));
  EXPECT_FALSE(Pressable(items[1]));
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(Lit(0));
  EXPECT_FALSE(Lit(1));
  // startSibling[0] is 2, the place item 0 held while it was in front; item 2 has taken it over.
  EXPECT_EQ(items[2]->siblingIndex(), startSibling[0]) << "the front item is drawn last";
}

TEST_F(ThreeItems, NeitherArrowReactsDuringARotation) {
  // No frames are run here beyond those of the tap itself, so the checks and the two taps that
  // follow fall inside the rotation.
  Tap(NodeToScreenPoint(*right, {0, 0, 0}));
  EXPECT_FALSE(Pressable(right));
  EXPECT_FALSE(Pressable(left));
  Tap(NodeToScreenPoint(*left, {0, 0, 0}));
  Tap(NodeToScreenPoint(*right, {0, 0, 0}));
  engine.RunFrames(30);
  EXPECT_EQ(MainLevelSelection::g1.get(), items[1]) << "exactly one step to the right";
  // Delay presses the arrow's own button whether or not it can be pressed.
  right->GetComponent<MainLevelSelection>()->Delay();
  // The press made by Delay starts a full step of its own, from item 1 to item 2, and needs the
  // same half second to end.
  engine.RunFrames(30);
  EXPECT_EQ(MainLevelSelection::g1.get(), items[2]);
}

using FourPanels = SelectionScene;

// The mode is the node name in the path: "Nature" looks up "Canvas/Modes/Nature/Scroll". The
// result is used unchecked, so the scene must be loaded and the mode must exist.
ScrollRect* ScrollOf(Engine& e, const std::string& mode) {
  return e.FindNode("Canvas/Modes/" + mode + "/Scroll")->GetComponent<ScrollRect>();
}

TEST_F(FourPanels, RightShowsTheNextGridFromItsTopAndLeftKeepsTheScroll) {
  Load("04 ScreenSelection 1");
  Node* galaxy = engine().FindNode("Canvas/Modes/Galaxy/Scroll");
  Node* nature = engine().FindNode("Canvas/Modes/Nature/Scroll");
  const Vec3 front = galaxy->position();
  // The nature grid waits scrolled down (as a previous visit of the panel may have left it).
  Node* natureGrid = nature->Find("Grid");
  // Moves the grid off its top, so that the later check for a normalized position of 1 (the top)
  // shows that the right step rewound it.
  natureGrid->SetLocalPosition({0, 800, 0});

  Tap(engine().FindNode("Canvas/Right"));
  Frames(30);
  EXPECT_EQ(MainLevelSelection::g1.get(), nature);
  ExpectNear({nature->position().x, nature->position().y}, {front.x, front.y});
  // The front grid stands at scale 0.79, while the one that just left is shrunk to zero.
  EXPECT_NEAR(nature->localScale().x, 0.79f, 1e-5f);
  EXPECT_FLOAT_EQ(galaxy->localScale().x, 0);
  EXPECT_NEAR(ScrollOf(engine(), "Nature")->verticalNormalizedPosition(), 1, 1e-4f);
  EXPECT_FALSE(engine().FindNode("Canvas/Modes/Galaxy/Marker")->activeSelf());
  EXPECT_TRUE(engine().FindNode("Canvas/Modes/Nature/Marker")->activeSelf());

  // Scroll the front grid down, step right and back left: it returns where it was.
  ScrollOf(engine(), "Nature")->SetVerticalNormalizedPosition(0.25f);
  Frames(1);
  // The local height that belongs to a normalized position of 0.25. Stepping right to the third
  // grid and left again must give it back, since only the right step rewinds the grid it brings
  // in.
  const float kept = natureGrid->localPosition().y;
  Tap(engine().FindNode("Canvas/Right"));
  Frames(40);
  Tap(engine().FindNode("Canvas/Left"));
  Frames(40);
  EXPECT_EQ(MainLevelSelection::g1.get(), nature);
  EXPECT_NEAR(natureGrid->localPosition().y, kept, 1e-3f);
  // Guards against a rewind: a grid sent back to its top would read 1 here instead of about 0.25.
  EXPECT_LT(ScrollOf(engine(), "Nature")->verticalNormalizedPosition(), 0.5f);
  EXPECT_TRUE(engine().FindNode("Canvas/Modes/Nature/Marker")->activeSelf());
}

TEST_F(FourPanels, FourStepsEitherWayComeBackToTheFirstGrid) {
  Load("04 ScreenSelection 1");
  Node* galaxy = engine().FindNode("Canvas/Modes/Galaxy/Scroll");
  const Vec3 front = galaxy->position();
  // Four grids make a full circle in four steps. Both directions run in the same loaded scene, so
  // the right-hand round starts from where the left-hand one ended.
  for (const char* arrow : {"Canvas/Left", "Canvas/Right"}) {
    SCOPED_TRACE(arrow);
    for (int i = 0; i < 4; ++i) {
      Tap(engine().FindNode(arrow));
      Frames(40);
    }
    EXPECT_EQ(MainLevelSelection::g1.get(), galaxy);
    ExpectNear({galaxy->position().x, galaxy->position().y}, {front.x, front.y});
    EXPECT_NEAR(galaxy->localScale().x, 0.79f, 1e-5f);
  }
  // The level buttons of the front grid still take touches; those of the parked grids do not.
  GetPrefs().SetInt("galaxy/galaxy", 2);
  // The progress is written after the scene has loaded, so this tap relies on the click reading
  // the store itself and not on how the tile looked at loading.
  Tap(Level("Galaxy", 2));
  EXPECT_EQ(AppController::currentLevelSelected, 2);
}

}  // namespace
TEST_F(FourPanels, TheMouseWheelScrollsTheGridUnderThePointerOnly) {
  Load("04 ScreenSelection 1");
  ScrollRect* galaxy = ScrollOf(engine(), "Galaxy");
  ASSERT_NEAR(galaxy->verticalNormalizedPosition(), 1, 1e-4f);
  // Screen y grows upwards here, so yMax() + 20 is a point 20 above the grid's upper edge.
  const Rect grid = ScreenRectOf(*engine().FindNode("Canvas/Modes/Galaxy/Scroll"));
  Input& input = engine().Module<Input>();
  // Above the grid (the top bar): nothing moves.
  input.Wheel({grid.x + grid.w / 2, grid.yMax() + 20}, -1);
  Frames(1);
  EXPECT_NEAR(galaxy->verticalNormalizedPosition(), 1, 1e-4f);
  // Towards the player over the grid: further down the levels; back up stops at the top.
  input.Wheel({grid.x + grid.w / 2, grid.y + grid.h / 2}, -2);
  Frames(1);
  const float down = galaxy->verticalNormalizedPosition();
  EXPECT_LT(down, 0.95f);
  // Far more than the two notches scrolled down, so the position has to be held at 1 instead of
  // running past the top.
  input.Wheel({grid.x + grid.w / 2, grid.y + grid.h / 2}, 50);
  Frames(1);
  EXPECT_NEAR(galaxy->verticalNormalizedPosition(), 1, 1e-4f);
}

}  // namespace lip::test
