#include "levelgen/level_template.h"

#include <cmath>

#include "common/scene_json.h"

namespace lip::levelgen {

using json = nlohmann::ordered_json;

namespace {

using lip::scene_json::Add;
using lip::scene_json::AtTop;
using lip::scene_json::Handler;
using lip::scene_json::Node;
using lip::scene_json::Placed;
using lip::scene_json::With;

// The photo puts the painted lips at this placement inside the frame's holder.
constexpr double kPhotoLipsX = 66.9, kPhotoLipsY = 22.1;
constexpr double kPhotoLipsRotation = -3.33;
constexpr double kPhotoLipsScale = 0.5407434;

constexpr double kPi = 3.14159265358979323846;

constexpr const char* kPress = "/Level/Press";

// Drawing order: the interface canvas under the world, the design, the brush, then the screens.
constexpr int kInterfaceOrder = -10;
constexpr int kBrushOrder = 40;
constexpr int kEffectsOrder = 45;
constexpr int kScreensOrder = 50;

// Where the step panels, the swatches and the target sit on the interface (reference pixels
// from the screen centre).
constexpr double kTopBarY = 565;
constexpr double kTargetX = 220, kTargetY = 360;
constexpr double kStepsY = -420;

json ImageOf(const std::string& sprite, bool raycast = true) {
  json c = {{"type", "Image"}, {"sprite", sprite}};
  if (!raycast) c["raycastTarget"] = false;
  return c;
}
json PlainImage(const std::string& colour, bool raycast = false) {
  return {{"type", "Image"}, {"sprite", nullptr}, {"color", colour}, {"raycastTarget", raycast}};
}
json Sound(const std::string& clip) {
  return {{"type", "SoundSource"}, {"clip", clip}, {"playOnAwake", false}};
}
json SetActive(const std::string& target, bool on) {
  return {{"target", target}, {"component", "Node"}, {"op", "SetActive"}, {"bool", on}};
}
// Every press clicks first (the level's Press node), then does its work.
json ButtonOf(json handlers) {
  handlers.insert(handlers.begin(), lip::scene_json::PressClick(kPress));
  return {{"type", "Button"}, {"onClick", std::move(handlers)}};
}
json Label(const std::string& text, int size, bool bold = true) {
  return {{"type", "Text"}, {"text", text}, {"fontSize", size}, {"bold", bold}, {"color", "#7a2e4cff"}};
}

json ButtonNode(const std::string& name, const std::string& sprite, double x, double y, double w, double h,
                json handlers, const std::string& text = "") {
  json b = Placed(Node(name), x, y, w, h);
  With(b, ImageOf(sprite));
  With(b, ButtonOf(std::move(handlers)));
  if (!text.empty()) {
    json t = Placed(Node("Text"), 0, 0, w, h);
    With(t, Label(text, 34));
    Add(b, std::move(t));
  }
  return b;
}

// The level's canvases fit the whole 720 x 1280 layout on the screen, as the play scene's camera
// fits the world's 7.2 x 12.8 units: the face picture, the lips painted in the world and the photo
// frame they move into line up on every screen shape, not only on 9:16.
json CanvasComponents(int order) {
  return json::array(
      {{{"type", "Canvas"}, {"renderMode", "ScreenSpaceCamera"}, {"sortingOrder", order}},
       {{"type", "CanvasScaler"}, {"referenceResolution", {720, 1280}}, {"screenMatchMode", "Expand"}}});
}

json Stretched() { return {{"type", "StretchToParent"}}; }

// A particle burst of one look.
json Burst(const std::string& texture, int count, double speed, const std::string& colour) {
  return {{"type", "ParticleSystem"},
          {"sortingOrder", kEffectsOrder},
          {"playOnAwake", true},
          {"looping", false},
          {"duration", 1.0},
          {"maxParticles", count * 2},
          {"simulationSpace", "world"},
          {"startLifetime", {0.6, 1.1}},
          {"startSpeed", {speed * 0.5, speed}},
          {"startSize", {0.15, 0.35}},
          {"startColor", colour},
          {"gravity", -2.0},
          {"bursts", json::array({{{"time", 0}, {"count", count}}})},
          {"shape", "circle"},
          {"radius", 0.4},
          {"colorOverLifetime", {"#ffffffff", "#ffffff00"}},
          {"material", texture}};
}

// The step panel's circle animation: one clip per hand-over whose event lights circle t.
json ProgressAnimator(size_t handovers) {
  json states = json::array();
  states.push_back({{"name", "Idle"}, {"clip", {{"name", "Idle"}, {"length", 0.1}, {"loop", true}}}});
  for (size_t t = 0; t < handovers; ++t) {
    json clip = {
        {"name", "Circle" + std::to_string(t + 1)},
        {"length", 0.6},
        {"events", json::array({{{"time", 0.2}, {"op", "CircleAnimation"}, {"arg", static_cast<int>(t)}}})}};
    states.push_back({{"name", "Circle" + std::to_string(t + 1)}, {"clip", clip}});
  }
  return {{"type", "Animator"}, {"enabled", false}, {"states", states}, {"defaultState", "Idle"}};
}

std::string StepPath(size_t k) { return "/Level/Canvas/Steps/Step " + std::to_string(k + 1); }
std::string LayerPath(size_t k) { return "/Level/Lips/Layer " + std::to_string(k + 1); }

// ---- Child 0: the interface canvas -----------------------------------------------------------

json TopBar() {
  json bar = Placed(Node("TopBar"), 0, kTopBarY, 720, 150);
  With(bar, ImageOf("ui/topbar", false));
  With(bar, AtTop(0, kTopBarY, true));
  // The navigation button component plays the click and goes back to the selection.
  json home =
      ButtonNode("Home", "ui/icon_home", -300, 0, 96, 96, json::array({Handler(".", "Play", "home")}));
  With(home, Sound("Common Click"));
  With(home, {{"type", "Play"}});
  With(home, {{"type", "BackKeyButton"}});  // the back key, once nothing covers the button
  Add(bar, std::move(home));
  json restart =
      ButtonNode("Restart", "ui/icon_undo", -190, 0, 96, 96,
                 json::array({Handler("/Level/Screens/CoinDialog/Camera", "CameraClick", "flaseMe")}));
  // Wiggles once the share panel has been offered, to point at a fresh start.
  json wiggle = {{"name", "Wiggle"},
                 {"length", 1.2},
                 {"loop", true},
                 {"tracks", json::array({{{"path", ""},
                                          {"property", "rotationZ"},
                                          {"keys", json::array({{{"time", 0}, {"value", 0}},
                                                                {{"time", 0.15}, {"value", 12}},
                                                                {{"time", 0.3}, {"value", -12}},
                                                                {{"time", 0.45}, {"value", 0}}})}}})}};
  With(restart, {{"type", "Animator"},
                 {"enabled", false},
                 {"states", json::array({{{"name", "Wiggle"}, {"clip", wiggle}}})}});
  Add(bar, std::move(restart));
  // The skip-level offer: a rewarded video, then the next level.
  json skip = ButtonNode("Skip", "ui/icon_video", 300, 0, 96, 96,
                         json::array({Handler(".", "RewardedVideoAdCaller", "WatchRewardedVideo")}));
  With(skip, {{"type", "RewardedVideoAdCaller"}, {"skip", true}});
  Add(bar, std::move(skip));
  return bar;
}

json Target(const Level& level, const Layout& layout) {
  // The finished look on a card: seven slots filled from the hidden design by NailClick.
  json card = Placed(Node("Target"), kTargetX, kTargetY, layout.lipsWidth / 2, layout.lipsHeight / 2);
  With(card, ImageOf("bg/Faces/01", false));
  With(card, {{"type", "NailClick"}, {"Task", true}, {"hand", "Design"}, {"circleItemAllow", "Markers"}});
  With(card, {{"type", "TargetPulse"}});
  const double slotScale = 50;  // a layer picture at half the reference size
  for (int i = 0; i < 7; ++i) {
    json slot = Node("Slot " + std::to_string(i));
    slot["scale"] = slotScale;
    With(slot, {{"type", "SpriteRenderer"}, {"sprite", nullptr}});
    Add(card, std::move(slot));
  }
  json design = Node("Design");
  design["active"] = false;
  for (int i = 0; i < 7; ++i) {
    json layer = Node("Layer " + std::to_string(i));
    const bool used = i < static_cast<int>(level.layers.size());
    With(layer, {{"type", "SpriteRenderer"}, {"sprite", used ? json(level.layers[i].path) : json(nullptr)}});
    Add(design, std::move(layer));
  }
  Add(card, std::move(design));
  json markers = Placed(Node("Markers"), 0, -70, 180, 24);
  for (int i = 0; i < 5; ++i) {
    json dot = Placed(Node("Marker " + std::to_string(i + 2)), -48 + 24 * i, 0, 20, 20);
    With(dot, ImageOf("ui/icon_dot_active", false));
    Add(markers, std::move(dot));
  }
  Add(card, std::move(markers));
  // The step's colour by name under the card, while the colour names setting is on: each colour
  // step writes its own.
  json name = Placed(Node("Name"), 0, -118, 220, 46);
  name["active"] = false;
  With(name, ImageOf("ui/button_yellow", false));
  json text = Placed(Node("Text"), 0, 3, 220, 46);
  With(text, Label("", 24));
  text["components"].back()["color"] = "#5a3d66ff";
  text["components"].back()["oneLine"] = true;
  Add(name, std::move(text));
  Add(card, std::move(name));
  // The caption over the card is the result node's (below), which goes with the card at the end.
  return card;
}

// "Step 2 of 3", the start of a step's title.
std::string StepLabel(const Level& level, size_t k) {
  return "Step " + std::to_string(k + 1) + " of " + std::to_string(level.layers.size());
}

// A colour's name at `i` of the step's labels (its swatch's name when the list is short).
std::string LabelOf(const Layer& layer, size_t i) {
  return i < layer.labels.size() ? layer.labels[i] : layer.choices[i];
}

// Each swatch's mark, low at its right while the colour names setting is on.
std::vector<std::string> Marks(const Layer& layer) {
  std::vector<std::string> labels;
  for (size_t i = 0; i < layer.choices.size(); ++i) labels.push_back(LabelOf(layer, i));
  return lip::scene_json::MarkLetters(labels);
}

json Swatches(const Level& level, size_t k) {
  const Layer& layer = level.layers[k];
  const std::vector<std::string> marks = Marks(layer);
  json row = Placed(Node("Swatches"), 0, 50, 420, 110);
  const std::string painter = LayerPath(k) + "/Paint";
  for (size_t i = 0; i < layer.choices.size(); ++i) {
    const std::string& name = layer.choices[i];
    json clicks =
        json::array({Handler(StepPath(k), "NextDesignClick", "ToolClick"),
                     Handler(".", "UiButtonClicks", "ColorSelection"), Handler(".", "SwatchMarks", "Pick"),
                     Handler(".", "ColourName", "NameInTitle")});
    // Not the step's colour: the target card's picture of this layer pulses.
    if (name != layer.answer) {
      json pulse = Handler("/Level/Canvas/Target", "TargetPulse", "Pulse");
      pulse["int"] = static_cast<int>(k);
      clicks.push_back(std::move(pulse));
    }
    json swatch = ButtonNode(name, "GamePlay/icons/" + layer.palette + "/" + name, -130.0 + 130.0 * i, 0, 96,
                             96, std::move(clicks));
    // A plain colour becomes the current painter's source; a glitter goes to the current painter,
    // which is this layer's once its step runs.
    With(swatch, {{"type", "UiButtonClicks"},
                  {"path1", layer.palette == "simple" ? "simple" : "glitter"},
                  {"commonObject", "/Level/Swatch"},
                  {"AppearScript", painter}});
    for (json& c : swatch["components"])  // lifted when picked (its own ring is below)
      if (c["type"] == "Button") c["selectedLook"] = true;
    // Over the press's click, the step's colour sounds right and the others wrong.
    With(swatch, Sound(name == layer.answer ? "sfx/right" : "sfx/wrong"));
    // The pick shows: a ring round the swatch, the brush's bristles in its colour.
    With(swatch, {{"type", "SwatchMarks"},
                  {"colour", "GamePlay/nail paints/" + layer.palette + "/" + name},
                  {"ring", "Ring"},
                  {"tip", "/Level/BrushHolder/Brush/Picture/Tip"},
                  {"tipPicture", "GamePlay/brush_tip"}});
    json ring = Placed(Node("Ring"), 0, 0, 124, 124);
    ring["active"] = false;
    With(ring, ImageOf("ui/icon_ring", false));
    Add(swatch, std::move(ring));
    Add(swatch, lip::scene_json::ColourMark(marks[i], 34, -34));
    With(swatch, {{"type", "ColourNameCue"}, {"cue", "Mark"}});
    // Its colour's name, over the swatch on a long press and in the step's title once picked.
    const std::string label = LabelOf(layer, i);
    // Low over the held swatch, under the finger's side of it: the step's title just above the
    // row stays readable while a name shows (below the row it would hide under the bar).
    lip::scene_json::WithColourName(swatch, label, 22, StepPath(k) + "/Title", StepLabel(level, k));
    Add(row, std::move(swatch));
  }
  return row;
}

// The colour last chosen, shown beside the face under the top bar: the palette puts the swatch's
// picture on it and on its child 0.
json ChosenSwatch() {
  json swatch = Node("Swatch");
  swatch["position"] = {-2.75, 4.15};
  swatch["scale"] = 0.8;
  With(swatch, {{"type", "SpriteRenderer"}, {"sprite", nullptr}, {"sortingOrder", kBrushOrder}});
  json tip = Node("Tip");
  tip["position"] = {0.55, -0.45};
  tip["scale"] = 0.45;
  With(tip, {{"type", "SpriteRenderer"}, {"sprite", nullptr}, {"sortingOrder", kBrushOrder + 1}});
  Add(swatch, std::move(tip));
  return swatch;
}

json Step(const Level& level, size_t k) {
  json step = Placed(Node("Step " + std::to_string(k + 1)), 0, kStepsY, 720, 300);
  if (k > 0) step["active"] = false;
  With(step, {{"type", "NextDesignClick"},
              {"circleAnimate", LayerPath(k)},
              {"TopBar", "/Level/Canvas/TopBar"},
              {"share", "/Level/Screens/SharePanel"},
              {"Restart", "/Level/Canvas/TopBar/Restart"}});
  With(step, Sound("Common Click"));
  std::string answer;
  const Layer& layer = level.layers[k];
  for (size_t i = 0; i < layer.choices.size(); ++i)
    if (layer.choices[i] == layer.answer) answer = LabelOf(layer, i);
  With(step, {{"type", "ColourNameCue"},
              {"cue", "/Level/Canvas/Target/Name"},
              {"text", "/Level/Canvas/Target/Name/Text"},
              {"label", answer}});
  // The title sits on its own cream plate, so it reads over dark and light skin alike.
  json plate = Placed(Node("TitlePlate"), 0, 130, 640, 64);
  With(plate,
       {{"type", "Image"}, {"sprite", "ui/button_lilac"}, {"color", "#fff8fbf0"}, {"raycastTarget", false}});
  Add(step, std::move(plate));
  json title = Placed(Node("Title"), 0, 130, 600, 50);
  const std::string what =
      level.layers[k].kind == "pattern" ? "Paint the pattern" : "Pick a colour and paint";
  json label = Label(StepLabel(level, k) + ": " + what, 30);
  label["oneLine"] = true;  // inside its plate on the narrowest phones too
  With(title, std::move(label));
  Add(step, std::move(title));
  if (level.layers[k].kind != "pattern") Add(step, Swatches(level, k));
  json frame = Placed(Node("BarFrame"), 0, -40, 440, 52);
  With(frame, ImageOf("ui/progress_frame", false));
  Add(step, std::move(frame));
  json bar = Placed(Node("Bar"), 0, -40, 424, 36);
  With(bar, {{"type", "Image"},
             {"sprite", "ui/progress_fill"},
             {"raycastTarget", false},
             {"imageType", "Filled"},
             {"fillMethod", "Horizontal"},
             {"fillOrigin", 0},
             {"fillAmount", 0}});
  json done = Placed(Node("Done"), 230, 0, 64, 64);
  done["active"] = false;
  With(done, ImageOf("ui/icon_star", false));
  With(done, Sound("sfx/sparkle"));
  Add(bar, std::move(done));
  Add(step, std::move(bar));
  return step;
}

json Progress(const Level& level) {
  const size_t handovers = level.layers.size() - 1;
  json progress = Placed(Node("Progress"), 0, kStepsY - 130, 600, 60);
  With(progress, {{"type", "NextDesignClick"}});
  With(progress, ProgressAnimator(handovers));
  for (size_t t = 0; t < handovers; ++t) {
    json circle = Placed(Node("Circle " + std::to_string(t + 1)), -150.0 + 60.0 * t, 0, 48, 48);
    circle["scale"] = 0;
    With(circle, ImageOf("ui/icon_star", false));
    With(circle, {{"type", "TweenPlayer"},
                  {"enabled", false},
                  {"what", "Rotate"},
                  {"endValue", {0, 0, 360}},
                  {"relative", true},
                  {"duration", 0.8},
                  {"ease", "OutElastic"}});
    Add(progress, std::move(circle));
  }
  // The painters' next-design buttons: the finished step's tools go, the next layer and its
  // tools come.
  for (size_t k = 0; k + 1 < level.layers.size(); ++k) {
    json next = Placed(Node("Next " + std::to_string(k + 1)), 0, 0, 1, 1);
    // Pressed by the painter when its layer is done: the layer's cue instead of a click.
    With(next,
         {{"type", "Button"},
          {"onClick", json::array({Handler(".", "MenuSound", "MenuSoundPlay"),
                                   Handler(StepPath(k), "NextDesignClick", "NextFingerFree"),
                                   SetActive(LayerPath(k + 1), true), SetActive(StepPath(k + 1), true)})}});
    With(next, Sound("sfx/layer"));
    With(next, {{"type", "MenuSound"}});
    Add(progress, std::move(next));
  }
  return progress;
}

json InterfaceCanvas(const Level& level, const Layout& layout) {
  json canvas = Placed(Node("Canvas"), 0, 0, 720, 1280);
  canvas["components"] = CanvasComponents(kInterfaceOrder);
  // Child 0: what shows beside the face picture on a wider screen, the face's backdrop carried on
  // (1800 x 1680: a landscape window's canvas and a tall phone's both fit inside it).
  json backdrop = Placed(Node("Backdrop"), 0, 0, 1800, 1680);
  With(backdrop, ImageOf("bg/Sides/1", false));
  Add(canvas, std::move(backdrop));
  // The face picture reaches 200 px above and below the reference screen, for taller phones.
  json face = Placed(Node("FaceBackground"), 0, 0, 720, 1680);
  With(face, ImageOf("bg/Faces/1", false));
  Add(canvas, std::move(face));
  Add(canvas, TopBar());
  Add(canvas, Target(level, layout));
  json steps = Node("Steps");
  for (size_t k = 0; k < level.layers.size(); ++k) Add(steps, Step(level, k));
  Add(steps, Progress(level));
  Add(canvas, std::move(steps));
  // Child 5: the loading screen hands its Play the face panel as `bg`, which the click opens.
  json faceButton = ButtonNode("FaceButton", "ui/button_lilac", 0, kTopBarY, 200, 80,
                               json::array({Handler(".", "Play", "FaceButton")}), "Face");
  faceButton["components"][0]["raycastPadding"] = {0, 8};  // a finger's height
  With(faceButton, Sound("Common Click"));
  With(faceButton, {{"type", "Play"}});
  With(faceButton, AtTop(0, kTopBarY));
  Add(canvas, std::move(faceButton));
  return canvas;
}

// ---- Child 1: the design's layers and the face sprite ------------------------------------------

json Lips(const Level& level, const Layout& layout) {
  json lips = Node("Lips");
  lips["position"] = {layout.lipsWorldX, layout.lipsWorldY};
  const size_t n = level.layers.size();
  for (size_t k = 0; k < n; ++k) {
    // Every layer starts with the level, so its painter is set up at the load; the face below
    // then hides the later ones until their hand-over.
    json layer = Node("Layer " + std::to_string(k + 1));
    // The layer node holds the layer's picture for the level grid's preview (not drawn: the
    // painter below shows it through its mask); its first child is the step's painter.
    With(layer, {{"type", "SpriteRenderer"}, {"enabled", false}, {"sprite", level.layers[k].path}});
    json paint = Node("Paint");
    With(paint, {{"type", "SpriteRenderer"},
                 {"sprite", level.layers[k].path},
                 {"sortingOrder", static_cast<int>(k + 1)}});
    With(paint, {{"type", "BoxCollider2D"}, {"size", {layout.lipsWidth / 100, layout.lipsHeight / 100}}});
    json painter = {{"type", "ColorAppear"},
                    {"burshDrag", "/Level/BrushHolder/Brush"},
                    {"barCompletion", StepPath(k) + "/Bar"},
                    {"particles", "/Level/Effects/Celebration " + std::to_string(k + 1)},
                    {"dummyTexture", "GamePlay/stamps/soft"}};
    if (k + 1 < n) {
      painter["nextDesign"] = "/Level/Canvas/Steps/Progress/Next " + std::to_string(k + 1);
      painter["circleAnimationFlow"] = "Circle" + std::to_string(k + 1);
    } else {
      painter["endDesign"] = "/Level/Effects/Finale";
    }
    With(paint, std::move(painter));
    Add(layer, std::move(paint));
    Add(lips, std::move(layer));
  }
  json face = Node("Face");
  With(face, {{"type", "SpriteRenderer"}, {"sprite", "bg/Faces/01"}, {"sortingOrder", 0}});
  json later = json::array();
  for (size_t k = 1; k < n; ++k) later.push_back(LayerPath(k));
  With(face, {{"type", "StepLayers"}, {"first", LayerPath(0) + "/Paint"}, {"later", std::move(later)}});
  Add(lips, std::move(face));
  return lips;
}

// ---- Child 2: the brush ----------------------------------------------------------------------

// Where the brush waits, and how far from there it is drawn while it waits (world units).
constexpr double kBrushRestX = -1.5, kBrushRestY = 1.2, kBrushAsideX = -1.1, kBrushAsideY = 0.3;

json BrushHolder() {
  // The painter sets the held brush's local scale to (111, -111, 111); the holder scales that
  // back to one world unit per unit, and the picture is flipped once more to stand upright.
  json holder = Node("BrushHolder");
  holder["scale"] = 1.0 / 111.0;
  json brush = Node("Brush");
  brush["active"] = false;
  brush["position"] = {-1.5 * 111, 1.2 * 111};
  brush["scale"] = {111, -111, 111};
  With(brush, {{"type", "CircleCollider2D"}, {"radius", 0.3}});
  With(brush, Sound("Common Click"));
  // At rest the node's point lies on the model's eye: the brush is drawn (and picked up) aside.
  With(brush,
       {{"type", "BrushRestLook"},
        {"rest", {kBrushRestX, kBrushRestY, 0}},
        {"aside", {kBrushAsideX, kBrushAsideY}},
        {"drawn", json::array({"/Level/BrushHolder/Brush/Rest", "/Level/BrushHolder/Brush/Picture"})}});
  json rest = Node("Rest");
  rest["scale"] = 0.8;
  With(rest, {{"type", "SpriteRenderer"}, {"sprite", "fx/glow"}, {"sortingOrder", kBrushOrder - 1}});
  Add(brush, std::move(rest));
  // The bristles' tip is the node's origin, where the brush paints.
  json picture = Node("Picture");
  picture["position"] = {0, -1.8};
  With(picture, {{"type", "SpriteRenderer"},
                 {"sprite", "GamePlay/brush"},
                 {"flipY", true},
                 {"sortingOrder", kBrushOrder}});
  // The bristles in the chosen colour, laid over the picture's own once a swatch is picked.
  json tip = Node("Tip");
  With(tip,
       {{"type", "SpriteRenderer"}, {"sprite", nullptr}, {"flipY", true}, {"sortingOrder", kBrushOrder + 1}});
  Add(picture, std::move(tip));
  Add(brush, std::move(picture));
  lip::scene_json::WithStrokeSound(brush);
  Add(holder, std::move(brush));
  return holder;
}

// ---- Child 5: the first level's hint ---------------------------------------------------------

json Hint(const Layout& layout) {
  // A pointing hand carries a see-through brush from its rest over the lips until the player
  // picks the real one up.
  json hint = Node("Hint");
  json ghost = Node("Ghost");
  ghost["active"] = false;
  json ghostPicture = Node("Picture");
  ghostPicture["position"] = {0, 1.8};
  With(ghostPicture, {{"type", "SpriteRenderer"},
                      {"sprite", "GamePlay/brush"},
                      {"color", "#ffffff99"},
                      {"sortingOrder", kBrushOrder + 2}});
  Add(ghost, std::move(ghostPicture));
  Add(hint, std::move(ghost));
  json hand = Node("Hand");
  hand["active"] = false;
  // The picture's fingertip sits 15 px left of and 37 px above its centre.
  const double handScale = 1.4;
  json handPicture = Node("Picture");
  handPicture["position"] = {0.151 * handScale, -0.373 * handScale};
  handPicture["scale"] = handScale;
  With(handPicture,
       {{"type", "SpriteRenderer"}, {"sprite", "ui/icon_hand"}, {"sortingOrder", kBrushOrder + 3}});
  Add(hand, std::move(handPicture));
  Add(hint, std::move(hand));
  With(hint, {{"type", "BrushHint"},
              {"brush", "/Level/BrushHolder/Brush"},
              {"hand", "/Level/Hint/Hand"},
              {"ghost", "/Level/Hint/Ghost"},
              {"rest", {kBrushRestX + kBrushAsideX, kBrushRestY + kBrushAsideY, 0}},  // where it is drawn
              {"lips", {layout.lipsWorldX, layout.lipsWorldY, 0}},
              {"sweep", layout.lipsWidth / 100 * 0.45},
              {"reach", layout.lipsHeight / 100 * 0.4}});
  return hint;
}

// ---- Child 3: celebration particles and the cheer --------------------------------------------

json Effects(const Level& level, const Layout& layout) {
  json effects = Node("Effects");
  for (size_t k = 0; k < level.layers.size(); ++k) {
    json c = Node("Celebration " + std::to_string(k + 1));
    c["active"] = false;
    c["position"] = {layout.lipsWorldX, layout.lipsWorldY};
    With(c, Burst("fx/sparkle", 40, 4.0, "#ffd6e8ff"));
    With(c, {{"type", "ParticlesWorking"}, {"RestartTime", 3}});
    With(c, Sound("sfx/sparkle"));
    Add(effects, std::move(c));
  }
  // The finished look's moment before the result: confetti in five colours over the lips.
  json finale = Node("Finale");
  With(finale, {{"type", "CelebrationPause"},
                {"result", "/Level/Screens/Result"},
                {"confetti", "/Level/Effects/Finale/Confetti"},
                {"seconds", 1.5}});
  json confetti = Node("Confetti");
  confetti["active"] = false;
  confetti["position"] = {layout.lipsWorldX, layout.lipsWorldY + 0.6};
  With(confetti, Sound("sfx/cheer"));
  const char* colours[] = {"#ff5fa2ff", "#ffd23fff", "#3ddc97ff", "#4cc9f0ff", "#9b5de5ff"};
  for (int i = 0; i < 5; ++i) {
    json piece = Node("Colour " + std::to_string(i + 1));
    With(piece, Burst("fx/confetti", 30, 6.0, colours[i]));
    Add(confetti, std::move(piece));
  }
  Add(finale, std::move(confetti));
  Add(effects, std::move(finale));

  json pool = Node("Pool");
  pool["active"] = false;
  json list = json::array();
  const char* looks[] = {"fx/sparkle", "fx/star", "fx/heart", "fx/confetti"};
  for (int i = 0; i < 9; ++i) {
    json b = Node("Burst " + std::to_string(i));
    b["active"] = false;
    const bool big = i == 8;
    if (big) b["position"] = {0, 1.0};
    With(b, Burst(big ? "fx/confetti" : looks[i % 4], big ? 120 : 24, big ? 7.0 : 3.0, "#ffffffff"));
    list.push_back("Burst " + std::to_string(i));
    Add(pool, std::move(b));
  }
  With(pool, {{"type", "ShowParticles"}, {"particles", list}});
  json clip = {
      {"name", "Go"}, {"length", 0.5}, {"events", json::array({{{"time", 0.3}, {"op", "Celebration"}}})}};
  With(pool, {{"type", "Animator"}, {"states", json::array({{{"name", "Go"}, {"clip", clip}}})}});
  Add(effects, std::move(pool));

  // The cheer hops over three places, one cheer each.
  json cheer = Node("Cheer");
  With(cheer, {{"type", "SpriteRenderer"}, {"sprite", "fx/star"}, {"sortingOrder", kEffectsOrder + 1}});
  With(cheer, Sound("sfx/cheer"));
  json pop = {{"name", "Cheer"},
              {"length", 0.7},
              {"tracks", json::array({{{"path", ""},
                                       {"property", "scale"},
                                       {"keys", json::array({{{"time", 0}, {"value", {0.2, 0.2, 1}}},
                                                             {{"time", 0.35}, {"value", {2.5, 2.5, 1}}},
                                                             {{"time", 0.7}, {"value", {0.2, 0.2, 1}}}})}}})},
              {"events", json::array({{{"time", 0.7}, {"op", "end"}}})}};
  json idle = {{"name", "Idle"}, {"length", 0.1}, {"loop", true}};
  With(cheer,
       {{"type", "Animator"},
        {"states", json::array({{{"name", "Idle"}, {"clip", idle}}, {{"name", "Cheer"}, {"clip", pop}}})},
        {"defaultState", "Idle"},
        {"transitions",
         json::array({{{"trigger", "start"}, {"to", "Cheer"}}, {{"from", "Cheer"}, {"to", "Idle"}}})}});
  With(cheer,
       {{"type", "trigerAnim"}, {"position", json::array({{-1.6, 3.2, 0}, {1.6, 3.4, 0}, {0, 4.2, 0}})}});
  Add(effects, std::move(cheer));
  return effects;
}

// ---- Child 4: the result screen, the photo frame and the share panel --------------------------

// The match score's stars, on a plate over the card's top edge; the score lights them.
json ScoreStars(double cardTop) {
  json stars = Placed(Node("Stars"), 0, cardTop, 300, 100);
  stars["active"] = false;
  With(stars, {{"type", "Image"}, {"sprite", "ui/button_lilac"}, {"raycastTarget", false}});
  for (int i = 0; i < 3; ++i) {
    json star = Placed(Node("Star " + std::to_string(i + 1)), -90.0 + 90.0 * i, 4, 80, 80);
    With(star, ImageOf("ui/icon_star_empty", false));
    Add(stars, std::move(star));
  }
  return stars;
}

json MatchScoreOf(const Level& level) {
  json painters = json::array(), swatches = json::array(), answers = json::array();
  for (size_t k = 0; k < level.layers.size(); ++k) {
    const bool colour = level.layers[k].kind != "pattern";
    painters.push_back(LayerPath(k) + "/Paint");
    swatches.push_back(colour ? json(StepPath(k) + "/Swatches") : json(nullptr));
    answers.push_back(colour ? level.layers[k].answer : "");
  }
  return {{"type", "MatchScore"},
          {"painters", std::move(painters)},
          {"swatches", std::move(swatches)},
          {"answers", std::move(answers)},
          {"stars", "Stars"},
          {"lit", "ui/icon_star"},
          {"unlit", "ui/icon_star_empty"}};
}

json Screens(const Level& level, const Layout& layout) {
  json screens = Placed(Node("Screens"), 0, 0, 720, 1280);
  screens["components"] = CanvasComponents(kScreensOrder);

  // The target card's caption while the player paints; the result hides its picture and label.
  json result = Placed(Node("Result"), kTargetX, kTargetY + 78, 250, 56);
  With(result, ImageOf("ui/button_lilac", false));
  With(result,
       {{"type", "MatchComplete"},
        {"active", json::array({"/Level/Screens/CoinDialog", "/Level/Effects/Pool", "/Level/Effects/Cheer"})},
        {"deaAtive", json::array({"/Level/Canvas/Steps", "/Level/Canvas/Target"})}});
  With(result, Sound("sfx/level_complete"));
  json hint = Placed(Node("Hint"), 0, 0, 250, 56);
  With(hint, Label("Copy this look", 26));
  Add(result, std::move(hint));
  Add(screens, std::move(result));

  // The dialog pops in a moment after it is switched on: the camera in it takes the photo at
  // once, and the photo is of the painted face, not of the dialog.
  json dialog = Placed(Node("CoinDialog"), 0, 0, 640, 860);
  dialog["active"] = false;
  dialog["scale"] = 0;
  json popIn = {{"name", "Open"},
                {"length", 0.5},
                {"tracks", json::array({{{"path", ""},
                                         {"property", "scale"},
                                         {"keys", json::array({{{"time", 0}, {"value", {0, 0, 1}}},
                                                               {{"time", 0.15}, {"value", {0, 0, 1}}},
                                                               {{"time", 0.4}, {"value", {1.06, 1.06, 1}}},
                                                               {{"time", 0.5}, {"value", {1, 1, 1}}}})}}})}};
  With(dialog, {{"type", "Animator"}, {"states", json::array({{{"name", "Open"}, {"clip", popIn}}})}});
  With(dialog, ImageOf("ui/dialog"));
  With(dialog, Sound("sfx/coin"));
  // The coin run of the level's end: "Collect" pays 150 (NoThanks), the video 300 (the offer's
  // reward runs delay2). Coins fly from the collect button to the wallet's coin, which sits at the
  // run's landing point (37, -34) from the dialog's centre.
  const std::string d = "/Level/Screens/CoinDialog";
  With(dialog, {{"type", "CoinAdding"},
                {"coin", d + "/CoinFly"},
                {"coin1", d + "/CoinFly"},
                {"particals", d + "/Wallet/Sparkle"},
                {"watchVideo", d + "/Video"},
                {"drag", d + "/Collect"},
                {"sound", d + "/VideoSound"},
                {"ClamBtn", d + "/Collect"},
                {"levelComplete", true}});
  With(dialog, {{"type", "RewardedVideoAdCaller"}, {"homeDialog", d}, {"HomeDialog", true}});
  // Inside the dialog picture's header band.
  json title = Placed(Node("Title"), 0, 372, 560, 80);
  With(title, Label("Level complete!", 48));
  Add(dialog, std::move(title));
  json collect = ButtonNode("Collect", "ui/button_mint", 0, -160, 320, 110,
                            json::array({Handler(d, "CoinAdding", "NoThanks")}), "Collect 150");
  With(collect, Sound("Common Click"));
  Add(dialog, std::move(collect));
  json video =
      ButtonNode("Video", "ui/button_peach", 0, -300, 320, 110,
                 json::array({Handler(d, "RewardedVideoAdCaller", "WatchRewardedVideo")}), "Video: 300");
  With(video, Sound("Common Click"));
  Add(dialog, std::move(video));
  // The player's coins: child 0 is the counter the run counts up, the sparkle shows as coins land.
  json wallet = Placed(Node("Wallet"), 0, -34, 560, 80);
  json count = Placed(Node("Count"), 150, 0, 160, 70);
  With(count, Label("0", 40));
  count["components"][0]["alignment"] = "MiddleLeft";
  Add(wallet, std::move(count));
  json caption = Placed(Node("Caption"), -110, 0, 240, 70);
  With(caption, Label("Your coins", 32, false));
  Add(wallet, std::move(caption));
  json purse = Placed(Node("Coin"), 37, 0, 72, 72);
  With(purse, ImageOf("ui/icon_coin", false));
  Add(wallet, std::move(purse));
  json sparkle = Placed(Node("Sparkle"), 37, 0, 110, 110);
  sparkle["active"] = false;
  With(sparkle, ImageOf("fx/sparkle", false));
  Add(wallet, std::move(sparkle));
  Add(dialog, std::move(wallet));
  json flying = Node("CoinFly");
  flying["template"] = "rewards/Coin";
  flying["active"] = false;
  Add(dialog, std::move(flying));
  json videoSound = Node("VideoSound");
  With(videoSound, Sound("sfx/coin"));
  Add(dialog, std::move(videoSound));
  // Under the camera, seen while it hides for the photo, so the card has no hole meanwhile.
  json smile = Placed(Node("Smile"), 0, 82, 124, 50);
  json smileText = Label("Smile!", 32);
  smileText["oneLine"] = true;
  With(smile, std::move(smileText));
  Add(dialog, std::move(smile));
  // Between the reward and the wallet, clear of both once the frame closes and it shows again.
  json camera =
      ButtonNode("Camera", "ui/icon_camera", 0, 82, 140, 140,
                 json::array({Handler("/Level/Screens/CoinDialog/Camera", "CameraClick", "Photo")}));
  // The photo: the face behind the lips and the painted lips, nothing of the game.
  const json look = json::array({"/Level/Canvas/Backdrop", "/Level/Canvas/FaceBackground", "/Level/Lips"});
  With(camera, {{"type", "CameraClick"},
                {"share", "/Level/Screens/SharePanel"},
                {"lips", "/Level/Lips"},
                {"look", look},
                {"ShowImage", "/Level/Screens/PhotoFrame"},
                {"faceButton", "/Level/Canvas/FaceButton"},
                {"bg", "/Level/Screens/PhotoFrame/Shade"}});
  Add(dialog, std::move(camera));
  // The reward on offer, just under the header band.
  json reward = Placed(Node("Reward"), 0, 215, 360, 120);
  json coin = Placed(Node("Coin"), -90, 0, 110, 110);
  With(coin, ImageOf("ui/icon_coin", false));
  Add(reward, std::move(coin));
  json amount = Placed(Node("Amount"), 60, 0, 240, 100);
  With(amount, Label("+150", 56));
  Add(reward, std::move(amount));
  Add(dialog, std::move(reward));
  Add(screens, std::move(dialog));

  // The frame: 0 shade, 1 the card with the face, 2 the holder the lips move into, 3 the card
  // again with the lips cut out, laid over them.
  const double cardX = 0, cardY = 60;
  // The frame spans the whole screen, so its shade dims the bars of a tall phone and a tablet's
  // sides too.
  json frame = Placed(Node("PhotoFrame"), 0, 0, 720, 1280);
  frame["active"] = false;
  With(frame, Stretched());
  json shade = Placed(Node("Shade"), 0, 0, 720, 1280);
  With(shade, PlainImage("#2a1a2ab0", true));
  With(shade, Stretched());
  With(shade, {{"type", "BlurEffect"}, {"enabled", false}});
  Add(frame, std::move(shade));
  json card = Placed(Node("Card"), cardX, cardY, layout.cardWidth, layout.cardHeight);
  With(card, ImageOf("03 Level/SS/1", false));
  Add(frame, std::move(card));
  const HolderPlacement h = PhotoHolder(layout, cardX, cardY);
  json holder = Node("LipsHolder");
  holder["position"] = {h.x, h.y};
  holder["rotation"] = h.rotation;
  holder["scale"] = {h.scale, h.scale, 1};
  Add(frame, std::move(holder));
  json open = Placed(Node("CardOpen"), cardX, cardY, layout.cardWidth, layout.cardHeight);
  With(open, ImageOf("03 Level/SS/01", false));
  Add(frame, std::move(open));
  Add(frame, ScoreStars(cardY + layout.cardHeight / 2));
  // Before and after: the bare face beside the finished look, at a tap on the button under the card.
  const std::string framePath = "/Level/Screens/PhotoFrame";
  json before = Placed(Node("Before"), cardX, cardY, layout.cardWidth, layout.cardHeight);
  before["active"] = false;
  With(before, ImageOf("03 Level/SS/1", false));
  Add(frame, std::move(before));
  const double shrink = 0.58, apart = 162;
  json captions = Placed(Node("Captions"), cardX, cardY - layout.cardHeight * shrink / 2 - 26, 660, 44);
  captions["active"] = false;
  for (const auto& [name, x] : {std::pair{"Before", -apart}, std::pair{"After", apart}}) {
    json caption = Placed(Node(name), x, 0, 170, 44);
    With(caption, ImageOf("ui/button_yellow", false));
    json text = Placed(Node("Text"), 0, 2, 170, 44);
    With(text, Label(name, 26));
    Add(caption, std::move(text));
    Add(captions, std::move(caption));
  }
  Add(frame, std::move(captions));
  json compare = ButtonNode("Compare", "ui/button_lilac", cardX, cardY - layout.cardHeight / 2 - 42, 280, 64,
                            json::array({Handler(framePath, "BeforeAfter", "Toggle")}), "Before / After");
  compare["components"][0]["raycastPadding"] = {0, 16};  // a finger's height
  Add(frame, std::move(compare));
  With(frame,
       {{"type", "BeforeAfter"},
        {"after", json::array({framePath + "/Card", framePath + "/LipsHolder", framePath + "/CardOpen"})},
        {"before", framePath + "/Before"},
        {"captions", framePath + "/Captions"},
        {"scale", shrink},
        {"apart", apart}});
  With(frame, MatchScoreOf(level));
  With(frame, {{"type", "StarKeeper"}});  // after the score: keeps its stars as the level's best
  Add(screens, std::move(frame));

  json share = Placed(Node("SharePanel"), 0, -470, 640, 150);
  With(share, ImageOf("ui/topbar", false));
  const std::string camera_path = "/Level/Screens/CoinDialog/Camera";
  json share_button =
      ButtonNode("Share", "ui/icon_share", -200, 0, 110, 110,
                 json::array({Handler(framePath, "BeforeAfter", "Back"),
                              Handler("/Level/Screens/SharePanel/Share", "MainShare", "ShareClick")}));
  With(share_button, {{"type", "MainShare"},
                      {"camera", camera_path},
                      {"otherButtons1",
                       json::array({"/Level/Screens/SharePanel/Share", "/Level/Screens/SharePanel/no-thankx",
                                    "/Level/Screens/SharePanel/cross"})}});
  Add(share, std::move(share_button));
  Add(share, ButtonNode("no-thankx", "ui/button_pink", 40, 0, 260, 100,
                        json::array({Handler(camera_path, "CameraClick", "CameraEndMainShare"),
                                     Handler(camera_path, "CameraClick", "CameraEnd")}),
                        "No thanks"));
  json cross = ButtonNode("cross", "ui/icon_close", 250, 0, 96, 96,
                          json::array({Handler(camera_path, "CameraClick", "CameraEnd")}));
  With(cross, {{"type", "BackKeyButton"}});  // the back key closes the frame as the cross does
  Add(share, std::move(cross));
  Add(screens, std::move(share));

  // The bottom strip only holds its place on the screen: its picture stays off.
  json strip = Placed(Node("BlackPatii"), 0, -590, 720, 100);
  With(strip, PlainImage("#1d1b26ff"));
  With(strip, {{"type", "BlackPatiHide"}});
  Add(screens, std::move(strip));
  return screens;
}

const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.contains(key) ? &j[key] : nullptr;
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

HolderPlacement PhotoHolder(const Layout& layout, double cardCentreX, double cardCentreY) {
  // Undo the photo's tilt and scale so the lips sit upright at the card's size on the card's lips.
  HolderPlacement h;
  h.rotation = -kPhotoLipsRotation;
  h.scale = 100.0 * layout.cardLipsScale / kPhotoLipsScale;
  const double targetX = cardCentreX - layout.cardWidth / 2 + layout.cardLipsX;
  const double targetY = cardCentreY - layout.cardHeight / 2 + layout.cardLipsY;
  const double r = h.rotation * kPi / 180;
  const double ox = h.scale * (kPhotoLipsX * std::cos(r) - kPhotoLipsY * std::sin(r));
  const double oy = h.scale * (kPhotoLipsX * std::sin(r) + kPhotoLipsY * std::cos(r));
  h.x = targetX - ox;
  h.y = targetY - oy;
  return h;
}

bool ReadLayout(const nlohmann::json& g, Layout& out, std::string* error) {
  try {
    const nlohmann::json& lips = g.at("lips");
    out.lipsWorldX = lips.at("world").at(0).get<double>();
    out.lipsWorldY = lips.at("world").at(1).get<double>();
    out.lipsWidth = lips.at("width").get<double>();
    out.lipsHeight = lips.at("height").get<double>();
    const nlohmann::json& card = g.at("photoCard");
    out.cardWidth = card.at("width").get<double>();
    out.cardHeight = card.at("height").get<double>();
    out.cardLipsX = card.at("lipsCentreFromBottomLeft").at(0).get<double>();
    out.cardLipsY = card.at("lipsCentreFromBottomLeft").at(1).get<double>();
    out.cardLipsScale = card.at("lipsScale").get<double>();
  } catch (const nlohmann::json::exception& e) {
    return Fail(error, std::string("geometry.json: ") + e.what());
  }
  return true;
}

bool ReadLevels(const nlohmann::json& doc, std::vector<Level>& out, std::string* error) {
  const nlohmann::json* categories = Field(doc, "categories");
  if (!categories || !categories->is_array()) return Fail(error, "levels.json: no categories list");
  try {
    for (const nlohmann::json& cat : *categories) {
      const std::string folder = cat.at("folder").get<std::string>();
      for (const nlohmann::json& l : cat.at("levels")) {
        Level level;
        level.folder = folder;
        level.number = l.at("number").get<int>();
        level.path = l.at("path").get<std::string>();
        for (const nlohmann::json& layer : l.at("layers")) {
          Layer x;
          x.path = layer.at("path").get<std::string>();
          x.kind = layer.at("kind").get<std::string>();
          if (x.kind != "pattern") {
            x.palette = layer.at("palette").get<std::string>();
            x.choices = layer.at("choices").get<std::vector<std::string>>();
            x.answer = layer.at("answer").get<std::string>();
          }
          level.layers.push_back(std::move(x));
        }
        if (level.layers.empty() || level.layers.size() > 7)
          return Fail(error, "levels.json: " + level.path + " has " + std::to_string(level.layers.size()) +
                                 " layers (1 to 7 fit the target card)");
        out.push_back(std::move(level));
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return Fail(error, std::string("levels.json: ") + e.what());
  }
  return true;
}

// The left-handed layout: the brush rests right of the face, and the target card with its caption
// and the chosen colour swap sides to keep clear of it.
json LeftHanded(const Level& level) {
  json painters = json::array();
  for (size_t k = 0; k < level.layers.size(); ++k) painters.push_back(LayerPath(k) + "/Paint");
  return {{"type", "LeftHandLayout"},
          {"nodes", json::array({"/Level/Canvas/Target", "/Level/Screens/Result", "/Level/Swatch"})},
          {"painters", std::move(painters)},
          {"hint", "/Level/Hint"},
          {"brushLook", "/Level/BrushHolder/Brush"}};
}

json LevelTemplate(const Level& level, const Layout& layout) {
  json root = Node("Level");
  With(root, LeftHanded(level));
  Add(root, InterfaceCanvas(level, layout));
  Add(root, Lips(level, layout));
  Add(root, BrushHolder());
  Add(root, Effects(level, layout));
  Add(root, Screens(level, layout));
  Add(root, Hint(layout));
  Add(root, ChosenSwatch());
  Add(root, lip::scene_json::PressNode());
  return json{{"nodes", json::array({std::move(root)})}};
}

}  // namespace lip::levelgen
