// A pressable interface element. Its handlers come from the scene file as a list (the field
// "onClick"), each naming a target node, a component type on it (or "Node" for the node itself)
// and an operation with its argument:
//
//   "onClick": [
//     {"target": "../Menu", "component": "Play", "op": "LevelSwitch", "int": 6},
//     {"target": "/Dialogs/Exit", "component": "Node", "op": "SetActive", "bool": false},
//     {"target": ".", "component": "Sounds", "op": "PlayClip", "sound": "Common Click"}
//   ]
//
// The argument is at most one of "int", "float", "bool", "text", "node" (a node path) or
// "sound" (a sound path). Node paths are read as the scene loader reads them ("." the button's
// own node, "/a/b" from the file's root, ".." up). A copied tree's handlers point into the copy.
//
// The button tints its target image for its state (normal, pressed, disabled) and may swap in a
// pressed picture; the image's own colour and pictures stay the scene's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace lip {

class Image;
struct Sprite;

struct ClickHandler {
  Handle<Node> target;
  std::string component;  // a registered component type, or "Node" (then `op` is SetActive with a bool)
  std::string op;
  CallArg arg;
  std::function<void()> code;  // a handler added from code instead of a named operation
};

// One handler list of a scene file, read, remapped into a copied tree, and one handler run; shared
// by every component that binds handlers (buttons, event triggers). `owner` names the caller in
// the log line of a handler whose target is gone.
bool ReadClickHandler(const nlohmann::json& j, FieldContext& ctx, ClickHandler& h, std::string* e);
bool ReadClickHandlers(const nlohmann::json& j, FieldContext& ctx, std::vector<ClickHandler>& out,
                       std::string* e);
void RemapClickHandler(ClickHandler& h, const HandleRemap& r);
void RunClickHandler(const ClickHandler& h, std::string_view owner);

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Image> targetGraphic;  // none: the image on the button's own node
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::shared_ptr<Sprite> pressedSprite;  // none: the picture stays while pressed
  // A button of a row of choices (swatches, tabs, modes) is not pressable while it is the chosen
  // one: with `selectedLook` it is then drawn chosen (lifted, full colours, `selectedRing` round
  // it) instead of greyed out, as long as another button of its row is pressable. A canvas group
  // that forbids presses still greys it.
  bool selectedLook = false;
  std::shared_ptr<Sprite> selectedRing;
  std::vector<ClickHandler> onClick;

  static void Describe(TypeBuilder<Button>& t);

  void AddListener(std::function<void()> fn);
  // Runs the handlers in list order, as a press does, even when the button cannot be pressed. A
  // handler may change the list or destroy the button: the run goes on over a copy.
  void Click();
  // Pressable: interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  // Drawn as the chosen one of its row (see selectedLook).
  bool IsSelected() const;
  bool pressed() const { return pressed_; }
  Image* image() const;

  uint32_t handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override { ApplyState(); }

 private:
  void ApplyState();
  void Run(const ClickHandler& h);
  bool pressed_ = false;
};

}  // namespace lip
