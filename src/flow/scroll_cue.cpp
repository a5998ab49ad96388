#include "flow/scroll_cue.h"

#include "platform/ui/scroll_rect.h"

namespace lip {

void ScrollCue::Describe(TypeBuilder<ScrollCue>& t) { t.Field("scroll", &ScrollCue::scroll); }
LIP_COMPONENT(ScrollCue);

bool ScrollCue::moreBelow() const {
  const ScrollRect* s = scroll.get();
  if (!s || !s->live()) return false;
  const Node* content = s->content.get();
  const Node* view = s->viewport.get() ? s->viewport.get() : s->node();
  if (!content || content->size().y * content->localScale().y <= view->size().y) return false;
  return s->verticalNormalizedPosition() > 0.02f;
}

void ScrollCue::OnLateFrame() {
  if (node()->childCount() == 0) return;
  Node* cue = node()->child(0);
  const bool shown = moreBelow();
  if (cue->activeSelf() != shown) cue->SetActive(shown);
}

}  // namespace lip
