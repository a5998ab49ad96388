// Scene-file JSON as the generators write it: a node is an object with a name, placed and sized in
// reference pixels, its components and children appended in the order the file keeps.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace lip::scene_json {

using Json = nlohmann::ordered_json;

inline Json Node(const std::string& name) { return Json{{"name", name}}; }

inline Json& Place(Json& node, double x, double y) {
  node["position"] = {x, y};
  return node;
}

inline Json& Size(Json& node, double w, double h) {
  node["size"] = {w, h};
  return node;
}

// `node` at (x, y) with the size w x h.
inline Json Placed(Json node, double x, double y, double w, double h) {
  Size(Place(node, x, y), w, h);
  return node;
}

inline void Add(Json& parent, Json child) { parent["children"].push_back(std::move(child)); }
inline void With(Json& node, Json component) { node["components"].push_back(std::move(component)); }

// An interface image: a picture (none: plain white), or a plain colour, that takes touches or not.
inline Json ImageComponent(const std::string& sprite, bool takesTouches) {
  Json c = {{"type", "Image"}};
  if (!sprite.empty()) c["sprite"] = sprite;
  c["raycastTarget"] = takesTouches;
  return c;
}
inline Json TintComponent(const std::string& color, bool takesTouches) {
  return Json{{"type", "Image"}, {"color", color}, {"raycastTarget", takesTouches}};
}

// One entry of a button's or an event's list: call `op` on `component` of the node at `target`.
inline Json Handler(const std::string& target, const std::string& component, const std::string& op) {
  return Json{{"target", target}, {"component", component}, {"op", op}};
}

// Every press clicks: a scene's one click node, which each button's list calls first. The click
// rings on for a moment as a tail when the press leaves the scene or closes a dialog.
inline Json PressNode() {
  Json press = Node("Press");
  With(press, {{"type", "SoundSource"}, {"clip", "Common Click"}, {"playOnAwake", false}, {"fadeOut", 0.15}});
  With(press, {{"type", "MenuSound"}});
  return press;
}
inline Json PressClick(const std::string& press = "/Press") {
  return Handler(press, "MenuSound", "MenuSoundPlay");
}

// A brush's sound that follows its stroke: two looping children (a soft body and a bright air)
// that the brush's StrokeSound turns up with its speed. They go after the brush's own children.
inline void WithStrokeSound(Json& brush) {
  for (const auto& [name, clip] : {std::pair{"Body", "sfx/brush"}, std::pair{"Air", "sfx/brush_air"}}) {
    Json part = Node(name);
    With(part,
         {{"type", "SoundSource"}, {"clip", clip}, {"loop", true}, {"volume", 0}, {"playOnAwake", false}});
    Add(brush, std::move(part));
  }
  With(brush, {{"type", "StrokeSound"}, {"body", "Body"}, {"air", "Air"}});
}

// The scene's music: a looping clip that BgMusic starts with the scene (it fades in and out).
inline Json MusicNode(const std::string& clip) {
  Json music = Node("Music");
  With(music,
       {{"type", "SoundSource"}, {"clip", clip}, {"loop", true}, {"volume", 0.5}, {"playOnAwake", false}});
  With(music, {{"type", "BgMusic"}});
  return music;
}

// Anchors that keep a node of the 720 x 1280 reference layout at its distance from the top (or
// the bottom) edge of a taller screen; (x, y) is its place on the reference, from the centre.
// With `stretchWidth` the node spans the whole width of a wider screen.
inline Json AtTop(double x, double y, bool stretchWidth = false) {
  Json c = {{"type", "AnchorToParent"}, {"anchor", {0.5, 1}}, {"offset", {x, y - 640}}};
  if (stretchWidth) c["stretchWidth"] = true;
  return c;
}
// A panel whose top edge is at (x, y) of the reference and whose bottom reaches further down a
// taller screen.
inline Json AtTopGrowingDown(double x, double y) {
  Json c = AtTop(x, y);
  c["growHeight"] = true;
  return c;
}
// A node that keeps its place and grows down a taller screen by what its parent has beyond the
// reference, measured at `scale`, the node's scale where it shows (0: its scale as loaded).
inline Json GrowingDown(double scale = 0) {
  Json c = {{"type", "GrowWithParent"}};
  if (scale != 0) c["scale"] = scale;
  return c;
}
inline Json AtBottom(double x, double y) {
  return {{"type", "AnchorToParent"}, {"anchor", {0.5, 0}}, {"offset", {x, y + 640}}};
}

// A swatch's colour name: the ColourName component and its tag `above` pixels over the swatch's
// centre, hidden until a long press. `title` and `step` name the step title the pick renames.
inline void WithColourName(Json& swatch, const std::string& label, double above,
                           const std::string& title = "", const std::string& step = "") {
  Json c = {{"type", "ColourName"}, {"label", label}, {"tag", "Name"}};
  if (!title.empty()) {
    c["title"] = title;
    c["step"] = step;
  }
  With(swatch, std::move(c));
  const double width = 36 + 15 * static_cast<double>(label.size());
  Json tag = Placed(Node("Name"), 0, above, width, 46);
  tag["active"] = false;
  With(tag, Json{{"type", "Image"}, {"sprite", "ui/button_yellow"}, {"raycastTarget", false}});
  Json text = Placed(Node("Text"), 0, 3, width, 46);
  With(text,
       Json{{"type", "Text"}, {"text", label}, {"fontSize", 24}, {"bold", true}, {"color", "#5a3d66ff"}});
  Add(tag, std::move(text));
  Add(swatch, std::move(tag));
}

// Each swatch's mark while the colour names setting is on: its name's first letter, or its first
// two where another colour of the row starts alike, or its place in the row where even those are
// alike.
inline std::vector<std::string> MarkLetters(const std::vector<std::string>& labels) {
  std::vector<std::string> marks;
  for (const std::string& label : labels) marks.push_back(label.substr(0, 1));
  for (size_t letters = 2; letters <= 3; ++letters)
    for (size_t i = 0; i < marks.size(); ++i) {
      bool alike = false;
      for (size_t j = 0; j < marks.size(); ++j) alike = alike || (i != j && marks[i] == marks[j]);
      if (!alike) continue;
      if (letters == 2)
        marks[i] = labels[i].substr(0, 2);
      else
        marks[i] += std::to_string(i + 1);
    }
  return marks;
}

// The swatch's mark at (x, y) of its centre, `height` tall, hidden until the colour names cue
// shows it.
inline double ColourMarkWidth(const std::string& letters) {
  return 26 + 16 * static_cast<double>(letters.size());
}
inline Json ColourMark(const std::string& letters, double x, double y, double height = 44) {
  Json mark = Placed(Node("Mark"), x, y, ColourMarkWidth(letters), height);
  mark["active"] = false;
  With(mark, ImageComponent("ui/button_yellow", false));
  Json text = Placed(Node("Text"), 0, 2, 60, 44);
  With(text,
       Json{{"type", "Text"}, {"text", letters}, {"fontSize", 24}, {"bold", true}, {"color", "#5a3d66ff"}});
  Add(mark, std::move(text));
  return mark;
}

}  // namespace lip::scene_json
