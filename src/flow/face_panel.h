// The face panel of the play scene: its children are the face buttons (child i is face i + 1,
// each with a lock mark as child 0). Choosing a face greys its button, whitens the others, closes
// the panel and puts the face on the running level.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class FacePanel : public Component {
 public:
  Handle<Node> tick;  // may be none: a confirm button pressed after a choice
  Handle<Node> bg, button, nativeAd;

  static void Describe(TypeBuilder<FacePanel>& t);

  void FaceSelect();

 protected:
  void OnCreate() override;
};

// The mark on the face the game will use: every frame its node sits on the top-right corner of
// the chosen face among the children of `faces`. While none is chosen it marks `unchosen`, the face
// the scene shows then ("1" where the first face stands in; empty hides the mark, as on a
// selection screen that waits for a choice).
// It lives beside the face buttons (a sibling of `faces`), so the panels' children stay the faces.
class ChosenFaceMark : public Component {
 public:
  Handle<Node> faces;
  std::string unchosen;

  static void Describe(TypeBuilder<ChosenFaceMark>& t);

 protected:
  void OnActivate() override { Follow(); }
  void OnLateFrame() override { Follow(); }

 private:
  void Follow();
};

// Free style opens on the face last chosen (before a level, in a level or here): at first run the
// free-style face choice `chooser` (a Play, its `bg` and `Privacy1` the board's pictures) puts it
// on the board. While no face has been chosen the scene's own first face stays, which the panel's
// tick names then.
class ChosenFaceOnStart : public Component {
 public:
  Handle<Node> chooser;

  static void Describe(TypeBuilder<ChosenFaceOnStart>& t);

 protected:
  void OnFirstRun() override;
};

// The dimmed backdrop behind a dialog: a tap on it (outside the dialog's window, which takes its
// own touches) closes the dialog as its close button does, by hiding the top of the hierarchy.
class CloseOnBackdrop : public Component, public PointerHandler {
 public:
  static void Describe(TypeBuilder<CloseOnBackdrop>&) {}
  uint32_t handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerClick(const PointerEventData&) override;
};

// The face number of the button at child index `index` of its panel, as the shared state keeps it.
std::string FaceNumberText(int index);

}  // namespace lip
