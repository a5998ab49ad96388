#include "platform/ui/canvas_group.h"

#include <algorithm>

namespace lip {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.BuiltIn();
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
LIP_COMPONENT(CanvasGroup);
LIP_COMPONENT(RectMask);

bool CanvasGroup::AllowsInteraction(const Node& node) {
  if (UiShared().liveGroups <= 0) return true;
  for (const Node* n = &node; n; n = n->parent())
    for (const auto& c : n->components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->live() && !g->interactable)
        return false;
  return true;
}

void StretchToParent::Describe(TypeBuilder<StretchToParent>& t) {
  t.BuiltIn();
  t.Field("left", &StretchToParent::left)
      .Field("right", &StretchToParent::right)
      .Field("bottom", &StretchToParent::bottom)
      .Field("top", &StretchToParent::top);
}
LIP_COMPONENT(StretchToParent);

void StretchToParent::Apply() {
  Node* n = node();
  const Node* p = n ? n->parent() : nullptr;
  if (!p) return;
  const Vec2 ps = p->size(), pp = p->pivot();
  const Vec2 size{ps.x - left - right, ps.y - bottom - top};
  // The lower left corner measured from the parent's pivot. With a 720x1280 parent, centre pivots,
  // left and right 20 and bottom 100, the size is 680x1180, the corner (-340, -540) and the node's
  // position (0, 50).
  const Vec2 min{-pp.x * ps.x + left, -pp.y * ps.y + bottom};
  const Vec2 pivot = n->pivot();
  n->SetSize(size);
  n->SetLocalPosition({min.x + pivot.x * size.x, min.y + pivot.y * size.y, n->localPosition().z});
}

namespace {
// A node's height laid out as `own` for a parent `referenceHeight` high, in a parent of
// `parentHeight`, at the node's scale `scaleY`: never shorter than laid out.
float GrownHeight(float own, float parentHeight, float referenceHeight, float scaleY) {
  // The extra is in the parent's units, so dividing by the scale turns it into the node's own: 320
  // extra at scale 0.5 adds 640. A zero scale adds nothing.
  return own + (scaleY != 0 ? std::max(0.0f, parentHeight - referenceHeight) / scaleY : 0);
}
}  // namespace

void AnchorToParent::Describe(TypeBuilder<AnchorToParent>& t) {
  t.Field("anchor", &AnchorToParent::anchor)
      .Field("offset", &AnchorToParent::offset)
      .Field("stretchWidth", &AnchorToParent::stretchWidth)
      .Field("growHeight", &AnchorToParent::growHeight)
      .Field("referenceHeight", &AnchorToParent::referenceHeight);
}
LIP_COMPONENT(AnchorToParent);

void AnchorToParent::OnActivate() {
  // The default record has a parent size of (-1, -1), which no real size equals, so activation
  // places the node anew.
  placedFor_ = {};
  Apply();
}

void AnchorToParent::Apply() {
  Node* n = node();
  const Node* p = n ? n->parent() : nullptr;
  if (!p) return;
  const Vec2 ps = p->size(), pp = p->pivot();
  const Placement now{ps, anchor, offset, stretchWidth, growHeight, referenceHeight};
  if (now == placedFor_) return;
  placedFor_ = now;
  // Captured once and kept across activations; reading the height again after growing would add
  // the extra on top of itself.
  if (ownHeight_ < 0) ownHeight_ = n->size().y;
  // The width goes first because the height step below reads it back and must keep it.
  if (stretchWidth) n->SetSize({ps.x, n->size().y});
  if (growHeight)
    n->SetSize({n->size().x, GrownHeight(ownHeight_, ps.y, referenceHeight, n->localScale().y)});
  // The anchor point relative to the parent's pivot, where a child's position is measured from.
  const Vec2 point{(anchor.x - pp.x) * ps.x, (anchor.y - pp.y) * ps.y};
  n->SetLocalPosition({point.x + offset.x, point.y + offset.y, n->localPosition().z});
}

void GrowWithParent::Describe(TypeBuilder<GrowWithParent>& t) {
  t.Field("referenceHeight", &GrowWithParent::referenceHeight).Field("scale", &GrowWithParent::scale);
}
LIP_COMPONENT(GrowWithParent);

void GrowWithParent::OnActivate() {
  grownFor_ = -1;
  Apply();
}

void GrowWithParent::Apply() {
  Node* n = node();
  const Node* p = n ? n->parent() : nullptr;
  // Only the parent's height is compared, so a change to referenceHeight or scale takes effect at
  // the next height change or activation.
  if (!p || p->size().y == grownFor_) return;
  grownFor_ = p->size().y;
  if (ownHeight_ < 0) ownHeight_ = n->size().y;
  const float scaleY = scale != 0 ? scale : n->localScale().y;
  n->SetSize({n->size().x, GrownHeight(ownHeight_, grownFor_, referenceHeight, scaleY)});
}

}  // namespace lip
