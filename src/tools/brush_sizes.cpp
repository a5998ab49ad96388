#include "tools/brush_sizes.h"

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"

namespace lip {

void BrushSizes::Describe(TypeBuilder<BrushSizes>& t) {
  t.Field("painters", &BrushSizes::painters);
  t.Op("Choose", &BrushSizes::Choose);
}
LIP_COMPONENT(BrushSizes);

void BrushSizes::OnFirstRun() {
  for (const Handle<ColorAppear>& h : painters) ownScales_.push_back(h.get() ? h.get()->stampScale : 1.0f);
  Choose(kStartSize);
}

void BrushSizes::Choose(int size) {
  if (size < 0 || size >= static_cast<int>(kScales.size())) {
    LogWarning("brush sizes: no size {}", size);
    return;
  }
  chosen_ = size;
  for (size_t i = 0; i < painters.size(); ++i)
    if (ColorAppear* p = painters[i].get())
      p->stampScale = (i < ownScales_.size() ? ownScales_[i] : 1.0f) * kScales[static_cast<size_t>(size)];
  for (size_t i = 0; i < node()->childCount(); ++i)
    if (Button* b = node()->child(i)->GetComponent<Button>()) b->interactable = static_cast<int>(i) != size;
}

}  // namespace lip
