#include "flow/back_key.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"

namespace lip {

void BackKeyLoad::Describe(TypeBuilder<BackKeyLoad>& t) { t.Field("buildIndex", &BackKeyLoad::buildIndex); }
LIP_COMPONENT(BackKeyLoad);

void BackKeyLoad::OnFrame() {
  if (AppController::IsDialog || !Input::Get().backReleased()) return;
  Input::Get().TakeBack();
  AppController::soundCheck(node());
  Engine::Current().LoadScene(buildIndex);
}

// ---- BackKeyButton -------------------------------------------------------------------------------

LIP_COMPONENT(BackKeyButton);

void BackKeyButton::OnActivate() {
  std::erase_if(shown_, [this](const Handle<BackKeyButton>& h) { return !h.get() || h.get() == this; });
  shown_.push_back(this);
}

void BackKeyButton::OnDeactivate() {
  std::erase_if(shown_, [this](const Handle<BackKeyButton>& h) { return !h.get() || h.get() == this; });
}

// A finger at the middle of the node would land on it (or on something inside it).
bool BackKeyButton::Reachable() const {
  if (!live()) return false;
  if (const Button* b = GetComponent<Button>(); b && (!b->live() || !b->IsInteractable())) return false;
  const Rect r = ScreenRectOf(*node());
  Node* hit = EventSystem::Get().RaycastTop({r.x + r.w / 2, r.y + r.h / 2});
  for (Node* n = hit; n; n = n->parent())
    if (n == node()) return true;
  return false;
}

BackKeyButton* BackKeyButton::Taker() {
  if (!Input::Get().backReleased()) return nullptr;
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (BackKeyButton* b = it->get(); b && b->Reachable()) return b;
  return nullptr;
}

void BackKeyButton::OnFrame() {
  if (Taker() != this) return;
  Input::Get().TakeBack();
  Act();
}

void BackKeyButton::Act() {
  Node* n = node();
  LogInfo("back key: \"{}\"", n->name());
  if (Button* b = GetComponent<Button>()) {
    // As a press does: the pressed button is the selected one while its handlers run (operations
    // shared by several buttons tell them apart by it).
    EventSystem::Get().SetSelected(n);
    b->Click();
    return;
  }
  n->root()->SetActive(false);
}

}  // namespace lip
