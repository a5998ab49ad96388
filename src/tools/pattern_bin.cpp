#include "tools/pattern_bin.h"

#include "platform/render/sprite_renderer.h"

namespace lip {

void PatternBin::Describe(TypeBuilder<PatternBin>& t) { t.Field("pattern", &PatternBin::pattern); }
LIP_COMPONENT(PatternBin);

bool PatternBin::patternOn() const {
  const Node* p = pattern.get();
  if (!p || !p->activeInHierarchy()) return false;
  const SpriteRenderer* r = p->GetComponent<SpriteRenderer>();
  return r && r->sprite;
}

void PatternBin::Show() {
  const bool on = patternOn();
  for (size_t i = 0; i < node()->childCount(); ++i)
    if (node()->child(i)->activeSelf() != on) node()->child(i)->SetActive(on);
}

}  // namespace lip
