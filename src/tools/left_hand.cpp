#include "tools/left_hand.h"

#include "paint/brush_hint.h"
#include "paint/brush_rest_look.h"
#include "paint/color_appear.h"
#include "platform/ui/canvas_group.h"
#include "state/settings.h"

namespace lip {

void LeftHandLayout::Describe(TypeBuilder<LeftHandLayout>& t) {
  t.Field("nodes", &LeftHandLayout::nodes)
      .Field("painters", &LeftHandLayout::painters)
      .Field("hint", &LeftHandLayout::hint)
      .Field("brushLook", &LeftHandLayout::brushLook);
}
LIP_COMPONENT(LeftHandLayout);

void LeftHandLayout::OnCreate() {
  if (IsOn(Setting::kLeftHanded)) Mirror();
}

void LeftHandLayout::Mirror() {
  for (const Handle<Node>& h : nodes) {
    Node* n = h.get();
    if (!n) continue;
    n->SetLocalPosition(Mirrored(n->localPosition()));
    // An anchored node is placed from its anchor and offset; it moves once they change.
    if (AnchorToParent* a = n->GetComponent<AnchorToParent>()) {
      a->anchor.x = 1 - a->anchor.x;
      a->offset.x = -a->offset.x;
    }
  }
  for (const Handle<ColorAppear>& h : painters)
    if (ColorAppear* p = h.get()) p->rest = Mirrored(p->rest);
  if (BrushHint* b = hint.get()) b->rest = Mirrored(b->rest);
  if (BrushRestLook* l = brushLook.get()) l->rest = Mirrored(l->rest);
}

}  // namespace lip
