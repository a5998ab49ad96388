/*
 * Switches to the result view in one call: the node's own image and first child go, then the
 * listed nodes are shown and hidden.
 */
#include "tools/match_complete.h"

#include "platform/ui/image.h"
#include "platform/core/log.h"
#include "state/app_controller.h"

namespace lip {

void MatchComplete::Describe(TypeBuilder<MatchComplete>& t) {
  t.Field("active", &MatchComplete::active).Field("deaAtive", &MatchComplete::deaAtive).Field("hand", &MatchComplete::hand);
  t.Op("MatchingComplete", &MatchComplete::MatchingComplete);
}
LIP_COMPONENT(MatchComplete);

void MatchComplete::MatchingComplete() {
  LogDebug("djl");
  if (Image* image = GetComponent<Image>()) image->SetEnabled(false);
  if (node()->childCount() > 0) node()->child(0)->SetActive(false);
  AppController::soundCheck(node());
  // Runs after the first child is hidden, so listing that child here shows it again.
  for (const Handle<Node>& h : active) {
    if (Node* n = h.get()) {
      n->SetActive(true);
      AppController::soundCheck(n);
    }
  }
  // Runs last, so a node in both lists ends hidden.
  for (const Handle<Node>& h : deaAtive)
    if (Node* n = h.get()) n->SetActive(false);
}

}  // namespace lip
