#include "tools/eraser_switch.h"

#include "paint/color_appear.h"

namespace lip {

void EraserSwitch::Describe(TypeBuilder<EraserSwitch>& t) {
  t.Field("painters", &EraserSwitch::painters).Field("onMark", &EraserSwitch::onMark);
  t.Op("Toggle", &EraserSwitch::Toggle).Op("Off", &EraserSwitch::Off);
}
LIP_COMPONENT(EraserSwitch);

void EraserSwitch::Toggle() { Set(!on_); }
void EraserSwitch::Off() { Set(false); }

void EraserSwitch::Set(bool on) {
  on_ = on;
  for (const Handle<ColorAppear>& h : painters)
    if (ColorAppear* p = h.get()) p->erasing = on;
  if (Node* mark = onMark.get()) mark->SetActive(on);
}

}  // namespace lip
