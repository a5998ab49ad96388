#include "photo/before_after.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/ui/picture.h"

namespace lip {

void BeforeAfter::Describe(TypeBuilder<BeforeAfter>& t) {
  t.Field("after", &BeforeAfter::after)
      .Field("before", &BeforeAfter::before)
      .Field("captions", &BeforeAfter::captions)
      .Field("scale", &BeforeAfter::scale)
      .Field("apart", &BeforeAfter::apart);
  t.Op("Toggle", &BeforeAfter::Toggle).Op("Back", &BeforeAfter::Back);
}
LIP_COMPONENT(BeforeAfter);

void BeforeAfter::Toggle() {
  if (comparing_) {
    Back();
    return;
  }
  Node* card = after.empty() ? nullptr : after.front().get();
  Node* bare = before.get();
  if (!card || !bare) {
    LogWarning("before and after: the frame has no card or no bare copy");
    return;
  }
  // Moved about the card's own place, so the lips keep their spot on the face.
  const Vec3 pivot = card->localPosition(), cardScale = card->localScale();
  home_.clear();
  for (const Handle<Node>& h : after) {
    Node* n = h.get();
    if (!n) continue;
    home_.push_back({n, n->localPosition(), n->localScale()});
    const Vec3 p = n->localPosition();
    n->SetLocalPosition({pivot.x + (p.x - pivot.x) * scale + apart, pivot.y + (p.y - pivot.y) * scale, p.z});
    const Vec3 s = n->localScale();
    n->SetLocalScale({s.x * scale, s.y * scale, s.z});
  }
  SetPicture(bare, PictureOf(card));
  home_.push_back({bare, bare->localPosition(), bare->localScale()});
  bare->SetLocalPosition({pivot.x - apart, pivot.y, pivot.z});
  bare->SetLocalScale({cardScale.x * scale, cardScale.y * scale, cardScale.z});  // the card's size, shrunk
  bare->SetActive(true);
  if (Node* c = captions.get()) c->SetActive(true);
  comparing_ = true;
}

void BeforeAfter::Back() {
  if (!comparing_) return;
  comparing_ = false;
  for (const Place& place : home_)
    if (Node* n = place.node.get()) {
      n->SetLocalPosition(place.position);
      n->SetLocalScale(place.scale);
    }
  home_.clear();
  if (Node* bare = before.get()) bare->SetActive(false);
  if (Node* c = captions.get()) c->SetActive(false);
}

}  // namespace lip
