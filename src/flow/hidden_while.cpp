#include "flow/hidden_while.h"

#include <vector>

#include "platform/render/sprite_renderer.h"

namespace lip {

void HiddenWhile::Describe(TypeBuilder<HiddenWhile>& t) { t.Field("cover", &HiddenWhile::cover); }
LIP_COMPONENT(HiddenWhile);

void HiddenWhile::OnLateFrame() {
  const Node* c = cover.get();
  const bool hide = c && c->activeInHierarchy();
  if (hide == hidden_) return;
  hidden_ = hide;
  std::vector<SpriteRenderer*> renderers;
  node()->GetComponentsInChildren(renderers, true);
  for (SpriteRenderer* r : renderers) r->SetEnabled(!hide);
}

}  // namespace lip
