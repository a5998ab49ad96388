#include "select/main_level_selection.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "select/casual_select.h"
#include "select/main_catagory_hilight.h"
#include "state/level_folders.h"

namespace lip {

namespace {
constexpr float kStep = 0.3f;
constexpr float kLeftScale = 0.5f;  // the four-panel step to the left scales slower than it moves
constexpr float kFrontScale = 0.79f;

void SetPressable(Node* n, bool on) {
  if (!n) return;
  if (Button* b = n->GetComponent<Button>()) b->interactable = on;
}

void ShowMark(Node* n, bool on) {
  if (!n || n->childCount() == 0) return;
  n->child(0)->SetActive(on);
}

}  // namespace

void MainLevelSelection::Describe(TypeBuilder<MainLevelSelection>& t) {
  t.Field("free", &MainLevelSelection::free)
      .Field("match", &MainLevelSelection::match)
      .Field("special", &MainLevelSelection::special)
      .Field("common", &MainLevelSelection::common)
      .Field("dot1", &MainLevelSelection::dot1)
      .Field("dot2", &MainLevelSelection::dot2)
      .Field("dot3", &MainLevelSelection::dot3);
  t.Op("Right", &MainLevelSelection::Right)
      .Op("Left", &MainLevelSelection::Left)
      .Op("GNPS_Right", &MainLevelSelection::GNPS_Right)
      .Op("GNPS_Left", &MainLevelSelection::GNPS_Left)
      .Op("Delay", &MainLevelSelection::Delay);
}
LIP_COMPONENT(MainLevelSelection);

void MainLevelSelection::ResetForTests() { g_gameState.mainLevelSelection = {}; }

void MainLevelSelection::OnActivate() {
  g1 = free;
  g2 = match;
  g3 = special;
  g4 = common;
  dots1 = dot1;
  dots2 = dot2;
  dots3 = dot3;
}

namespace {
// Whether the panel holds the level buttons of that folder.
bool HoldsFolder(const Node* panel, std::string_view folder) {
  std::vector<CasualSelect*> buttons;
  if (panel) panel->GetComponentsInChildren(buttons, true);
  for (const CasualSelect* b : buttons)
    if (b->levelName == folder) return true;
  return false;
}
}  // namespace

void MainLevelSelection::OnFirstRun() {
  if (!common || !MainCatagoryHilight::mainCatagory) return;
  for (const LevelFolder& folder : kLevelFolders) {
    if (folder.categoryId.empty() || folder.categoryId != *MainCatagoryHilight::mainCatagory) continue;
    for (const Handle<Node>& h : {free, match, special, common})
      if (HoldsFolder(h.get(), folder.folder)) ShowInFront(h.get());
  }
}

void MainLevelSelection::ShowInFront(Node* panel) {
  for (int step = 0; step < 4 && g1 && g1.get() != panel; ++step) {
    const std::array<Handle<Node>, 4> panels = {g1, g2, g3, g4};
    std::array<Vec3, 4> p;
    for (int k = 0; k < 4; ++k) {
      if (!panels[k]) return;
      p[k] = panels[k]->position();
    }
    // Where GNPS_Right leaves them: g1 to the last slot, g2 in front, g3 and g4 one slot on.
    const std::array<int, 4> to = {3, 0, 1, 2};
    for (int k = 0; k < 4; ++k) {
      panels[k]->SetPosition(p[to[k]]);
      panels[k]->SetLocalScale(to[k] == 0 ? Vec3{kFrontScale, kFrontScale, kFrontScale} : Vec3{0, 0, 1});
    }
    ShowMark(panels[0]->parent(), false);
    ShowMark(panels[1]->parent(), true);
    if (ScrollRect* scroll = panels[1]->GetComponent<ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
    g1 = panels[1], g2 = panels[2], g3 = panels[3], g4 = panels[0];
  }
}

void MainLevelSelection::SetArrows(Node* b, bool on) {
  SetPressable(node(), on);
  SetPressable(b, on);
}

// One step of the three-item carousel. `to[k]` is the slot (0 front, 1, 2) item k of (g1, g2, g3)
// goes to; the moves start in `moveOrder` and the last one's end finishes the step.
void MainLevelSelection::StepThree(Node* b, const std::array<int, 3>& to,
                                   const std::array<int, 3>& moveOrder) {
  Tweens& tweens = Tweens::Get();
  const std::array<Handle<Node>, 3> items = {g1, g2, g3};
  const std::array<Handle<Node>, 3> dots = {dots1, dots2, dots3};
  for (const auto& item : items)
    if (!item) {
      LogWarning("carousel \"{}\": an item is missing", node()->Path());
      return;
    }
  SetArrows(b, false);
  std::array<int, 3> index;
  std::array<Vec3, 3> position, scale;
  for (int k = 0; k < 3; ++k) {
    index[k] = items[k]->siblingIndex();
    position[k] = items[k]->position();
    scale[k] = items[k]->localScale();
  }
  for (int k = 0; k < 3; ++k) tweens.Scale(items[k].get(), {scale[to[k]].x, scale[to[k]].y, 1}, kStep);
  int front = 0;
  for (int k = 0; k < 3; ++k)
    if (to[k] == 0) front = k;
  items[front]->SetSiblingIndex(index[0]);
  for (int k = 0; k < 3; ++k) SetPressable(items[k].get(), k == front);
  for (int k = 0; k < 3; ++k)
    if (k != front) ShowMark(dots[k].get(), false);
  ShowMark(dots[front].get(), true);

  Handle<MainLevelSelection> self(this);
  Handle<Node> other(b);
  for (int m = 0; m < 3; ++m) {
    const int k = moveOrder[m];
    TweenOptions options;
    if (m == 2) {
      options.onComplete = [=] {
        if (MainLevelSelection* me = self.get()) me->SetArrows(other.get(), true);
        for (int j = 0; j < 3; ++j)
          if (j != front)
            if (Node* n = items[j].get()) n->SetSiblingIndex(index[to[j]]);
        // The item bound for slot s becomes g(s + 1); so do the dots.
        std::array<Handle<Node>, 3> slots, marks;
        for (int j = 0; j < 3; ++j) {
          slots[to[j]] = items[j];
          marks[to[j]] = dots[j];
        }
        g1 = slots[0], g2 = slots[1], g3 = slots[2];
        dots1 = marks[0], dots2 = marks[1], dots3 = marks[2];
      };
    }
    tweens.Move(items[k].get(), position[to[k]], kStep, std::move(options));
  }
}

// g1 to the back, g2 to the front, g3 to the middle; g2's move ends the step.
void MainLevelSelection::Right(Node* b) { StepThree(b, {2, 0, 1}, {0, 2, 1}); }

// The mirror image: g3 to the front, g1 to the middle, g2 to the back; g1's move ends the step.
void MainLevelSelection::Left(Node* b) { StepThree(b, {1, 2, 0}, {2, 1, 0}); }

// One step of the four-panel carousel: the panel `arriving` (g2 or g4) comes to the front from its
// slot while g1 leaves for `leaveTo`; the two others wait at scale zero and are put in `parkAt`.
void MainLevelSelection::StepFour(Node* b, const FourStep& step) {
  Tweens& tweens = Tweens::Get();
  const std::array<Handle<Node>, 4> panels = {g1, g2, g3, g4};
  for (const auto& panel : panels)
    if (!panel) {
      LogWarning("carousel \"{}\": a panel is missing", node()->Path());
      return;
    }
  SetArrows(b, false);
  std::array<Vec3, 4> p;
  for (int k = 0; k < 4; ++k) p[k] = panels[k]->position();
  Node* leaving = panels[0].get();
  Node* arriving = panels[step.arriving].get();
  tweens.Scale(leaving, {0, 0, 1}, step.scaleTime);
  tweens.Scale(arriving, {kFrontScale, kFrontScale, kFrontScale}, step.scaleTime);
  for (int k : step.parked) panels[k]->SetLocalScale({0, 0, 1});
  tweens.Move(leaving, p[step.leaveTo], kStep);
  ShowMark(leaving->parent(), false);
  ShowMark(arriving->parent(), true);

  Handle<MainLevelSelection> self(this);
  Handle<Node> other(b);
  tweens.Move(arriving, p[0], kStep, {.onComplete = [=] {
                if (MainLevelSelection* me = self.get()) me->SetArrows(other.get(), true);
                for (int j = 0; j < 2; ++j)
                  if (Node* n = panels[step.parked[j]].get()) n->SetPosition(p[step.parkAt[j]]);
                if (step.scrollToTop)
                  if (Node* n = panels[step.arriving].get())
                    if (ScrollRect* scroll = n->GetComponent<ScrollRect>())
                      scroll->SetVerticalNormalizedPosition(1);
                g1 = panels[step.order[0]], g2 = panels[step.order[1]];
                g3 = panels[step.order[2]], g4 = panels[step.order[3]];
              }});
}

// The next panel comes to the front, scrolled to its top; g1 leaves for the last slot.
void MainLevelSelection::GNPS_Right(Node* b) {
  StepFour(b, {.arriving = 1,
               .leaveTo = 3,
               .scaleTime = kStep,
               .parked = {2, 3},
               .parkAt = {1, 2},
               .scrollToTop = true,
               .order = {1, 2, 3, 0}});
}

// The previous panel comes to the front keeping its scroll; the scaling takes longer than the
// moves, so the arrows come back before it has finished.
void MainLevelSelection::GNPS_Left(Node* b) {
  StepFour(b, {.arriving = 3,
               .leaveTo = 1,
               .scaleTime = kLeftScale,
               .parked = {1, 2},
               .parkAt = {2, 3},
               .scrollToTop = false,
               .order = {3, 0, 1, 2}});
}

void MainLevelSelection::Delay() {
  if (Button* own = GetComponent<Button>()) own->Click();
}

void CarouselSwipe::Describe(TypeBuilder<CarouselSwipe>& t) {
  t.Field("left", &CarouselSwipe::left).Field("right", &CarouselSwipe::right);
}
LIP_COMPONENT(CarouselSwipe);

void CarouselSwipe::OnEndDrag(const PointerEventData& e) {
  const Vec2 d = e.position - e.pressPosition;
  const float shortest = ScreenRectOf(*node()).w * kShortest;
  if (std::abs(d.x) < shortest || std::abs(d.x) < std::abs(d.y)) return;  // too short, or upright
  Node* arrow = (d.x < 0 ? right : left).get();
  Button* b = arrow && arrow->activeInHierarchy() ? arrow->GetComponent<Button>() : nullptr;
  if (!b || !b->IsInteractable()) {
    LogDebug("carousel swipe: the arrow cannot turn it now");
    return;
  }
  b->Click();
}

}  // namespace lip
