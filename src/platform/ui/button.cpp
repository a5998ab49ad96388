#include "platform/ui/button.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace lip {

// Reads one handler of a scene file's handler list ("onClick" and the like).
bool ReadClickHandler(const nlohmann::json& j, FieldContext& ctx, ClickHandler& h, std::string* e) {
  if (!j.is_object()) return detail::Fail(e, "expected {target, component, op, argument}");
  if (!j.contains("target") || !j["target"].is_string())
    return detail::Fail(e, "expected a target node path");
  if (!j.contains("component") || !j["component"].is_string())
    return detail::Fail(e, "expected a component type");
  if (!j.contains("op") || !j["op"].is_string()) return detail::Fail(e, "expected an operation name");
  const std::string path = j["target"].get<std::string>();
  Node* target = ctx.ResolveNode(path);
  if (!target) return detail::Fail(e, "no node at path \"" + path + "\"");
  h.target = target;
  h.component = j["component"].get<std::string>();
  h.op = j["op"].get<std::string>();

  int given = 0;
  for (const auto& [key, value] : j.items()) {
    if (key == "target" || key == "component" || key == "op") continue;
    // Counts everything besides the three fixed keys, so {"int": 6, "bool": true} reaches 2 and is
    // refused below, while no argument at all leaves `arg` at its default.
    ++given;
    // Key and value kind must agree: "int" with 6.5 matches no branch and ends in the error.
    if (key == "int" && value.is_number_integer()) {
      h.arg = value.get<int>();
    } else if (key == "float" && value.is_number()) {
      h.arg = value.get<float>();
    } else if (key == "bool" && value.is_boolean()) {
      h.arg = value.get<bool>();
    } else if (key == "text" && value.is_string()) {
      h.arg = value.get<std::string>();
    } else if (key == "node" && (value.is_string() || value.is_null())) {
      Handle<Node> n;
      if (!FieldCodec<Handle<Node>>::Read(value, ctx, n, e)) return false;
      h.arg = n;
    } else if (key == "sound" && value.is_string()) {
      std::shared_ptr<SoundClip> clip;
      if (!FieldCodec<std::shared_ptr<SoundClip>>::Read(value, ctx, clip, e)) return false;
      h.arg = clip;
    } else {
      return detail::Fail(
          e, "argument \"" + key + "\" is not an int, float, bool, text, node or sound of that kind");
    }
  }
  if (given > 1) return detail::Fail(e, "a handler takes at most one argument");

  // "Node" stands for the target itself and is not looked up in the registry, so its one operation
  // is checked here. RunClickHandler has the matching branch.
  if (h.component == "Node") {
    if (h.op != "SetActive" || KindOf(h.arg) != ArgKind::kBool)
      return detail::Fail(e, "the node itself only answers SetActive with a bool");
    return true;
  }
  const ComponentType* type = ComponentRegistry::Get().Find(h.component);
  if (!type) return detail::Fail(e, "no component type \"" + h.component + "\"");
  // This proves that the type has the operation, not that the target node carries such a
  // component; that shows when the handler runs.
  if (!type->FindOp(h.op)) return detail::Fail(e, h.component + " has no operation \"" + h.op + "\"");
  return true;
}

void RemapClickHandler(ClickHandler& h, const HandleRemap& r) {
  FieldCodec<Handle<Node>>::Remap(h.target, r);
  // A node argument is a handle too. Without this, a copied handler would act on the copy but
  // still pass the original's node.
  if (auto* n = std::get_if<Handle<Node>>(&h.arg)) FieldCodec<Handle<Node>>::Remap(*n, r);
}

bool ReadClickHandlers(const nlohmann::json& j, FieldContext& ctx, std::vector<ClickHandler>& out,
                       std::string* e) {
  if (!j.is_array()) return detail::Fail(e, "expected a list of handlers");
  // Handlers are read into a local list and moved out only when all are good, so a failure leaves
  // `out` unchanged. The index in the error counts from 0.
  std::vector<ClickHandler> handlers(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string inner;
    if (!ReadClickHandler(j[i], ctx, handlers[i], &inner))
      return detail::Fail(e, "handler " + std::to_string(i) + ": " + inner);
  }
  out = std::move(handlers);
  return true;
}

void RunClickHandler(const ClickHandler& h, std::string_view owner) {
  // A code handler wins over the named parts, which AddListener leaves empty, so it must return
  // before the target is checked.
  if (h.code) {
    h.code();
    return;
  }
  Node* target = h.target.get();
  if (!target) {
    LogWarning("\"{}\": the target of {}.{} is gone", owner, h.component, h.op);
    return;
  }
  if (h.component == "Node") {
    const bool* on = std::get_if<bool>(&h.arg);
    target->SetActive(on ? *on : false);
    return;
  }
  Component* c = target->GetComponent(h.component);
  if (!c) {
    LogWarning("\"{}\": node \"{}\" has no {} for {}", owner, target->name(), h.component, h.op);
    return;
  }
  CallOperation(*c, h.op, h.arg);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.BuiltIn();
  t.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedSprite", &Button::pressedSprite)
      .Field("selectedLook", &Button::selectedLook)
      .Field("selectedRing", &Button::selectedRing)
      .CustomField(
          "onClick",
          [](Button& b, const nlohmann::json& j, FieldContext& ctx, std::string* e) {
            return ReadClickHandlers(j, ctx, b.onClick, e);
          },
          [](Button& b, const HandleRemap& r) {
            for (ClickHandler& h : b.onClick) RemapClickHandler(h, r);
          })
      .Op("Click", &Button::Click);
}
LIP_COMPONENT(Button);

void Button::AddListener(std::function<void()> fn) {
  ClickHandler h;
  h.code = std::move(fn);
  onClick.push_back(std::move(h));
}

void Button::Click() {
  const std::vector<ClickHandler> handlers = onClick;
  for (const ClickHandler& h : handlers) Run(h);
}

void Button::Run(const ClickHandler& h) { RunClickHandler(h, "button " + name()); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*node()); }

// The chosen one of a row is the one not pressable while another of the row is: a row that
// waits as a whole (the tool bar while its hint plays) is simply not pressable yet.
bool Button::IsSelected() const {
  if (!selectedLook || interactable || !CanvasGroup::AllowsInteraction(*node())) return false;
  const Node* row = node()->parent();
  if (!row) return false;
  for (const auto& sibling : row->children())
    if (const Button* b = sibling->GetComponent<Button>(); b && b != this && b->interactable) return true;
  return false;
}

Image* Button::image() const {
  // An explicit target graphic comes first; an unset or dead handle falls back to the image on the
  // button's own node. Both can be missing, so callers must expect null.
  if (Image* img = targetGraphic.get()) return img;
  return GetComponent<Image>();
}

void Button::OnPointerDown(const PointerEventData&) {
  // A press that starts while the button is blocked does not count as pressed, even if the button
  // becomes usable before the release.
  pressed_ = IsInteractable();
  ApplyState();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyState();
}

void Button::OnPointerClick(const PointerEventData&) {
  // Checked again at the click, as the button may have been disabled since the press. Click itself
  // has no such check, so code and scene operations can run a blocked button's handlers.
  if (live() && IsInteractable()) Click();
}

void Button::OnActivate() { ApplyState(); }

void Button::OnDeactivate() {
  // Without this reset, a button switched off in mid-press could come back looking pressed.
  pressed_ = false;
  ApplyState();
}

void Button::ApplyState() {
  Image* img = image();
  if (!img) return;
  const bool usable = IsInteractable();
  const bool down = pressed_ && usable;
  const bool selected = IsSelected();
  img->stateTint = usable || selected ? (down ? pressedColor : normalColor) : disabledColor;
  img->stateSprite = down ? pressedSprite : nullptr;
  img->stateSelected = selected;
  img->stateRing = selected ? selectedRing : nullptr;
}

}  // namespace lip
