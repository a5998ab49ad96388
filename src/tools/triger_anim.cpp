/*
 * Plays one animation at a list of positions in turn. PlayCheer moves the node to the position at
 * count and fires the trigger; end steps count and calls PlayCheer again until the list runs out.
 * The state is static, so PlayCheer needs no instance, but OnFirstRun must have filled it before.
 */
#include "tools/triger_anim.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"

namespace lip {

std::vector<Vec3> trigerAnim::_position;
Handle<Animator> trigerAnim::anim;
Handle<Node> trigerAnim::_transform;
bool trigerAnim::play = false;
int trigerAnim::count = 0;

void trigerAnim::ResetForTests() {
  _position.clear();
  anim = nullptr;
  _transform = nullptr;
  play = false;
  count = 0;
}

void trigerAnim::Describe(TypeBuilder<trigerAnim>& t) {
  t.Field("position", &trigerAnim::position);
  t.Op("end", &trigerAnim::end);
}
LIP_COMPONENT(trigerAnim);

void trigerAnim::OnFirstRun() {
  _position = position;
  anim = GetComponent<Animator>();
  if (Animator* a = anim.get()) a->SetTrigger("start");
  _transform = node();
  node()->SetActive(false);
}

void trigerAnim::PlayCheer() {
  // Starting from rest rewinds to the first position; while play is set, count is kept, which lets
  // end continue the round.
  if (!play) count = 0;
  Node* cheer = _transform.get();
  if (!cheer || count < 0 || static_cast<size_t>(count) >= _position.size()) {
    LogWarning("cheer: nothing to play");
    play = false;
    return;
  }
  cheer->SetPosition(_position[static_cast<size_t>(count)]);
  if (Animator* a = anim.get()) a->SetTrigger("start");
  play = true;
}

void trigerAnim::end() {
  ++count;
  // With three positions, counts 1 and 2 play on and 3 stops.
  if (static_cast<size_t>(count) < _position.size())
    PlayCheer();
  else
    play = false;
}

}  // namespace lip
