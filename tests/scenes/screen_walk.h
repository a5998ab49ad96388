// Walking what a scene shows on one screen shape: the buttons a finger can press (where each
// takes touches, and as much of that as the scroll views' masks let show) and the panels and dialogs the
// scene can open. The screen shape tests and the reading checks walk every scene of the build table with
// these.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/screen.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"

namespace lip::test {

// Before a walk opens a scene on a shape: the play scene builds the last galaxy level (its
// longest), as a level button would have asked, on a screen of that size.
inline void PrepareSceneWalk(int width, int height) {
  AppController::levelName = "03 Level/galaxy/galaxy";
  AppController::folderlevelName = "galaxy/galaxy";
  AppController::currentLevelSelected = 17;
  Screen::SetSize(width, height);
}

// The on-screen rectangle of a point set in the node's own units.
inline Rect ScreenRectOfLocal(const Node& n, Rect local) {
  const ScreenMapping m = MappingOf(n);
  const Vec2 corners[4] = {m.ToScreen(n.TransformPoint({local.x, local.y, 0})),
                           m.ToScreen(n.TransformPoint({local.xMax(), local.y, 0})),
                           m.ToScreen(n.TransformPoint({local.xMax(), local.yMax(), 0})),
                           m.ToScreen(n.TransformPoint({local.x, local.yMax(), 0}))};
  return BoundsOf(corners);
}

inline Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What of a screen rectangle of a node the masks above it let show.
inline Rect VisibleRectOf(const Node& n, Rect r) {
  for (const Node* p = n.parent(); p; p = p->parent())
    if (const RectMask* mask = p->GetComponent<RectMask>(); mask && mask->live()) {
      Rect local = LocalRectOf(*p);
      local = {local.x + mask->padding, local.y + mask->padding, local.w - 2 * mask->padding,
               local.h - 2 * mask->padding};
      r = Intersection(r, ScreenRectOfLocal(*p, local));
    }
  return r;
}

struct OnScreen {
  const Node* node;
  const Canvas* canvas;
  Rect picture;    // what of its picture shows
  Rect area;       // where it takes touches (its picture's rectangle and the padding round it)
  Rect rect;       // what of that shows
  bool pressable;  // a greyed-out button (a carousel's side card) may sit under a pressable one
};

// The buttons a finger can press below `n`: live, with a picture that takes touches (a button with
// none is a trigger the game presses itself).
inline void CollectButtons(const Node& n, std::vector<OnScreen>& out) {
  if (!n.activeInHierarchy()) return;
  const Button* b = n.GetComponent<Button>();
  const Image* picture = n.GetComponent<Image>();
  if (b && b->live() && picture && picture->live() && picture->raycastTarget) {
    const Rect area = ScreenRectOfLocal(n, picture->pressableRect());
    const Rect r = VisibleRectOf(n, area);
    if (r.w > 0.5f && r.h > 0.5f)
      out.push_back({&n, Canvas::RootOf(n), VisibleRectOf(n, ScreenRectOf(n)), area, r, b->IsInteractable()});
  }
  for (const auto& child : n.children()) CollectButtons(*child, out);
}

// Inactive nodes under live parents that hold buttons: the panels and dialogs a scene opens.
inline void CollectPanels(Node& n, std::vector<Node*>& out) {
  if (!n.activeSelf()) {
    std::vector<Button*> buttons;
    n.GetComponentsInChildren(buttons, true);
    if (!buttons.empty()) out.push_back(&n);
    return;
  }
  for (const auto& child : n.children()) CollectPanels(*child, out);
}

inline std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
  return s.str();
}

}  // namespace lip::test
