#include "scene_writer.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "common/scene_json.h"

namespace selectgen {

namespace {

using lip::scene_json::Add;
using lip::scene_json::AtBottom;
using lip::scene_json::AtTop;
using lip::scene_json::AtTopGrowingDown;
using lip::scene_json::GrowingDown;
using lip::scene_json::Handler;
using lip::scene_json::ImageComponent;
using lip::scene_json::MusicNode;
using lip::scene_json::Node;
using lip::scene_json::Place;
using lip::scene_json::PressClick;
using lip::scene_json::PressNode;
using lip::scene_json::Size;
using lip::scene_json::TintComponent;
using lip::scene_json::With;

// Layout in reference pixels (720 x 1280, origin at the screen's centre).
constexpr float kTopBarY = 565;
constexpr float kPanelTop = 360;      // the front panel's top edge
constexpr float kPanelScale = 0.79f;  // the front panel's scale (the carousel's own figure)
constexpr float kPanelWidth = 860, kPanelHeight = 1090;  // the panel ends above the arrows
constexpr int kColumns = 3;
constexpr float kCellWidth = 250, kCellHeight = 300, kPitchX = 275, kPitchY = 320, kGridMargin = 30;
constexpr float kArrowY = -575;          // the arrows' middle: their 96 px stay above the screen's bottom
constexpr const char* kInk = "#7a3b69";  // the interface's plum text

// Selection pictures and colours take no touches unless told otherwise.
Json Image(const std::string& sprite, bool takesTouches = false) {
  return ImageComponent(sprite, takesTouches);
}
// A button picture shorter than a finger takes touches this far round it (reference pixels).
Json FingerSized(Json image, float x, float y) {
  image["raycastPadding"] = {x, y};
  return image;
}
Json Tint(const std::string& color, bool takesTouches = false) { return TintComponent(color, takesTouches); }

Json Label(const std::string& text, int fontSize, const std::string& color = kInk) {
  return Json{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"bold", true}, {"color", color}};
}

// Every press clicks first (the scene's Press node), then does its work.
Json ButtonWith(Json handler, bool interactable = true) {
  Json c = {{"type", "Button"}, {"interactable", interactable}};
  c["onClick"].push_back(PressClick());
  c["onClick"].push_back(std::move(handler));
  return c;
}

Json Camera() {
  Json camera = Node("Main Camera");
  camera["position"] = {0, 0, -10};
  With(camera, {{"type", "Camera"}});
  return camera;
}

// The whole 720 x 1280 layout fits every screen shape; the canvas grows past it on the other axis.
Json ScreenCanvas(const std::string& name, int sortingOrder) {
  Json canvas = Node(name);
  With(canvas, {{"type", "Canvas"}, {"sortingOrder", sortingOrder}});
  With(canvas,
       {{"type", "CanvasScaler"}, {"referenceResolution", {720, 1280}}, {"screenMatchMode", "Expand"}});
  return canvas;
}

// The loading overlay every scene has: the cover that hides itself after 3 s, and the scene-start
// ad caller that leaves it up when the scene before asked for that (and clears the request).
Json LoadingOverlay() { return {{"template", "ui/loading overlay"}}; }

Json Background(const std::string& color) {
  Json bg = Node("Background");
  Size(bg, 720, 1280);
  With(bg, Tint(color));
  With(bg, {{"type", "StretchToParent"}});
  return bg;
}

// The title sits centred between the bar's buttons: `x` is the middle of the free space.
Json TopBar(const std::string& title, float x = 0, int fontSize = 44) {
  Json bar = Node("TopBar");
  Size(Place(bar, 0, kTopBarY), 720, 150);
  With(bar, Image("ui/topbar"));
  With(bar, AtTop(0, kTopBarY, true));
  Json text = Node("Title");
  Size(Place(text, x, 10), 400, 80);
  With(text, Label(title, fontSize));
  Add(bar, std::move(text));
  return bar;
}

Json IconButton(const std::string& name, const std::string& icon, float x, float y, Json handler) {
  Json button = Node(name);
  Size(Place(button, x, y), 96, 96);
  With(button, Image(icon, true));
  With(button, ButtonWith(std::move(handler)));
  return button;
}

// One grid cell. Children by index: 0 label, 1 lock, 2 the bare lips under the preview, 3 the
// preview (one picture per design layer), 4 the pointing hand.
Json LevelButton(int level, int layers, Json selectFields, Json click, bool withHand) {
  const int row = (level - 1) / kColumns, column = (level - 1) % kColumns;
  Json button = Node("Level " + std::to_string(level));
  Size(Place(button, (column - 1) * kPitchX, -(kGridMargin + kCellHeight / 2 + row * kPitchY)), kCellWidth,
       kCellHeight);
  With(button, Image("ui/panel", true));
  // The same tap shakes the lock of a locked level, which also plays the locked sound below.
  Json buttonComponent = ButtonWith(std::move(click));
  buttonComponent["onClick"].push_back(Handler(".", "LevelTileMarks", "Shake"));
  With(button, std::move(buttonComponent));
  // A locked level only plays this.
  With(button, {{"type", "SoundSource"}, {"clip", "sfx/locked"}, {"playOnAwake", false}});
  const std::string progressKey =
      selectFields.value("Special", selectFields.value("levelName", std::string()));
  const bool special = selectFields.value("isSpecial", false);
  selectFields["type"] = "CasualSelect";
  With(button, std::move(selectFields));
  Json marks = {{"type", "LevelTileMarks"}, {"levelName", progressKey},
                {"check", "Check"},         {"lock", "Lock"},
                {"stars", "Stars"},         {"caption", "Caption"},
                {"lit", "ui/icon_star"},    {"unlit", "ui/icon_star_empty"}};
  // Special levels are all open and played in any order: each one stores its own done mark.
  if (special) marks["doneKey"] = "SpecialDone ";
  With(button, std::move(marks));

  Json label = Node("Label");
  Size(Place(label, 0, -100), 240, 60);
  With(label, Label("Level", 40));
  Add(button, std::move(label));

  Json lock = Node("Lock");
  Size(Place(lock, 0, 25), 110, 110);
  With(lock, Image("ui/icon_lock"));
  Add(button, std::move(lock));

  Json lips = Node("Lips");
  lips["active"] = false;
  Size(Place(lips, 0, 10), 230, 115);
  With(lips, Image("bg/Faces/01"));
  Add(button, std::move(lips));

  Json preview = Node("Preview");
  preview["active"] = false;
  Size(Place(preview, 0, 10), 230, 115);
  for (int k = 1; k <= layers; ++k) {
    Json layer = Node("Layer" + std::to_string(k));
    Size(layer, 230, 115);
    With(layer, Image(""));
    Add(preview, std::move(layer));
  }
  Add(button, std::move(preview));

  if (withHand) {
    // Taps at the button once a loop and counts its loops: gone after the ninth. It taps the
    // preview, clear of the tile's name.
    Json hand = Node("Hand");
    Size(Place(hand, 75, 0), 120, 120);
    With(hand, Image("ui/icon_hand"));
    With(hand, {{"type", "AnimationFunctionCalling"}});
    Json tap = {{"name", "tap"},
                {"length", 1.2},
                {"loop", true},
                {"tracks", Json::array({{{"path", ""},
                                         {"property", "localPosition"},
                                         {"keys", Json::array({{{"time", 0}, {"value", {75, 0, 0}}},
                                                               {{"time", 0.5}, {"value", {55, 25, 0}}},
                                                               {{"time", 1.2}, {"value", {75, 0, 0}}}})}}})},
                {"events", Json::array({{{"time", 1.1}, {"op", "handFalse"}}})}};
    With(hand, {{"type", "Animator"}, {"clips", Json::array({std::move(tap)})}});
    Add(button, std::move(hand));
  }

  // The tile's number stays in its top corner over the preview, and a finished level's check
  // mark in the other.
  Json number = Node("Number");
  Size(Place(number, -88, 112), 64, 64);
  With(number, Image("ui/icon_dot_active"));
  Json digits = Node("Digits");
  Size(digits, 64, 64);
  With(digits, Label(std::to_string(level), 30, "#4a2850"));
  Add(number, std::move(digits));
  Add(button, std::move(number));
  Json check = Node("Check");
  check["active"] = false;
  Size(Place(check, 88, 112), 68, 68);
  With(check, Image("ui/icon_check"));
  Add(button, std::move(check));
  // The level's best match score, between the preview and the label.
  Json stars = Node("Stars");
  stars["active"] = false;
  Size(Place(stars, 0, -62), 120, 36);
  for (int k = 0; k < 3; ++k) {
    Json star = Node("Star" + std::to_string(k + 1));
    Size(Place(star, (k - 1) * 40.0f, 0), 36, 36);
    With(star, Image("ui/icon_star_empty"));
    Add(stars, std::move(star));
  }
  Add(button, std::move(stars));
  Json caption = Node("Caption");
  caption["active"] = false;
  Size(Place(caption, 0, -112), 240, 44);
  With(caption, Label("", 30));
  Add(button, std::move(caption));
  return button;
}

// A scrolling panel holding a grid. Its top edge sits at the node's position.
Json GridPanel(const std::string& tint, float x, float y, float scale, Json grid,
               float height = kPanelHeight) {
  Json scroll = Node("Scroll");
  Place(scroll, x, y);
  scroll["pivot"] = {0.5, 1};
  scroll["scale"] = {scale, scale, scale == 0 ? 1 : scale};
  Size(scroll, kPanelWidth, height);
  With(scroll, Json{{"type", "Image"}, {"sprite", "ui/panel"}, {"color", tint}, {"raycastTarget", true}});
  With(scroll, {{"type", "ScrollRect"}, {"content", "Grid"}, {"vertical", true}, {"horizontal", false}});
  // The grid shows only inside the panel's drawn border (the picture has a shadow margin).
  With(scroll, {{"type", "RectMask"}, {"padding", 22}});
  Add(scroll, std::move(grid));
  return scroll;
}

Json Grid(int levels) {
  Json grid = Node("Grid");
  grid["pivot"] = {0.5, 1};
  const int rows = (levels + kColumns - 1) / kColumns;
  Size(Place(grid, 0, 0), kPanelWidth, 2 * kGridMargin + rows * kPitchY);
  With(grid, {{"type", "CasualSelect"}, {"parent", true}});
  return grid;
}

struct Look {
  const char* folder;
  const char* mode;  // the mode panel's name: analytics and the level context read it
  const char* icon;
  const char* tint;
};
constexpr std::array<Look, 4> kLooks = {{
    {"galaxy/galaxy", "Galaxy", "ui/category_galaxy_plain", "#e2d9ff"},
    {"nature/nature", "Nature", "ui/category_nature_plain", "#d8f2dc"},
    {"patterns/patterns", "Patterns", "ui/category_patterns_plain", "#ffe4cc"},
    {"sweet/sweet", "Sweet", "ui/category_sweet_plain", "#ffd9e8"},
}};

const Look& LookOf(const std::string& folder) {
  for (const Look& l : kLooks)
    if (folder == l.folder) return l;
  throw std::runtime_error("no look for the folder " + folder);
}

// The carousel's slots: the front, the next one (from the right), one out of sight, the previous
// one (to the left). Only the front panel has a size; the others wait at scale zero.
constexpr std::array<std::array<float, 2>, 4> kSlots = {
    {{0, kPanelTop}, {900, kPanelTop}, {0, -1500}, {-900, kPanelTop}}};

Json ModePanel(const Category& category, size_t slot) {
  const Look& look = LookOf(category.folder);
  Json panel = Node(look.mode);
  Size(panel, 720, 1280);
  With(panel, GrowingDown());

  Json marker = Node("Marker");
  marker["active"] = slot == 0;
  Size(Place(marker, 0, 425), 440, 110);
  Json icon = Node("Icon");
  Size(Place(icon, -170, 0), 100, 100);
  With(icon, Image(look.icon));
  Add(marker, std::move(icon));
  Json name = Node("Name");
  Size(Place(name, 50, 0), 320, 80);
  With(name, Label(look.mode, 48));
  Add(marker, std::move(name));
  // The category's stars so far (with the match score on), under its name.
  Json total = Node("StarTotal");
  Size(Place(total, 70, -62), 200, 40);
  With(total, Label("", 28));
  With(total, {{"type", "CategoryStarTotal"},
               {"levelName", category.folder},
               {"levels", static_cast<int>(category.layers.size())}});
  Json star = Node("Star");
  Size(Place(star, -70, 0), 36, 36);
  With(star, Image("ui/icon_star"));
  Add(total, std::move(star));
  Add(marker, std::move(total));
  Add(panel, std::move(marker));

  Json grid = Grid(static_cast<int>(category.layers.size()));
  for (size_t i = 0; i < category.layers.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    Json fields = {
        {"levelName", category.folder}, {"firstChild", level == 1}, {"hand", slot == 0 && level == 1}};
    Add(grid, LevelButton(level, category.layers[i], std::move(fields),
                          Handler(".", "CasualSelect", "LevelClick"), slot == 0 && level == 1));
  }
  // Every panel of the carousel reaches down to the arrows when it comes to the front, further on
  // a taller phone; the carousel moves it and scales it, so only its height follows the screen.
  Json scroll =
      GridPanel(look.tint, kSlots[slot][0], kSlots[slot][1], slot == 0 ? kPanelScale : 0, std::move(grid));
  With(scroll, GrowingDown(kPanelScale));
  Add(panel, std::move(scroll));
  return panel;
}

// The player's coins and the "+500" video offer. Child 0 of "Coins" is the counter the coin run
// counts up; the run's node sits so that its landing point (37, -34) is the counter's coin.
Json CoinBar(float y) {
  constexpr float kCoinsX = -130, kIconX = -60, kOfferX = 110;
  Json bar = Node("CoinBar");
  Size(Place(bar, 0, y), 500, 90);
  With(bar, AtBottom(0, y));
  Json coins = Node("Coins");
  Size(Place(coins, kCoinsX, 0), 200, 80);
  Json count = Node("Count");
  Size(Place(count, 30, 0), 110, 60);
  With(count, Label("0", 36));
  Add(coins, std::move(count));
  Json sparkle = Node("Sparkle");
  sparkle["active"] = false;
  Size(Place(sparkle, kIconX, 0), 110, 110);
  With(sparkle, Image("fx/sparkle"));
  Add(coins, std::move(sparkle));
  Json icon = Node("Icon");
  Size(Place(icon, kIconX, 0), 72, 72);
  With(icon, Image("ui/icon_coin"));
  Add(coins, std::move(icon));
  Add(bar, std::move(coins));

  Json offer = Node("VideoCoins");
  Size(Place(offer, kOfferX, 0), 220, 76);
  With(offer, FingerSized(Image("ui/button_yellow", true), 0, 10));
  Json click = ButtonWith(Handler(".", "MenuSound", "MenuSoundPlay"));
  click["onClick"].push_back(Handler("../CoinRun", "RewardedVideoAdCaller", "WatchRewardedVideo"));
  click["pressedSprite"] = "ui/button_yellow_pressed";
  With(offer, std::move(click));
  With(offer, {{"type", "SoundSource"}, {"clip", "Common Click"}, {"playOnAwake", false}});
  With(offer, {{"type", "MenuSound"}});
  Json caption = Node("Caption");
  Size(Place(caption, 0, 4), 220, 76);
  With(caption, Label("+500", 24));
  Add(offer, std::move(caption));
  Add(bar, std::move(offer));

  Json run = Node("CoinRun");
  Size(Place(run, kCoinsX + kIconX - 37, 34), 10, 10);
  With(run, {{"type", "CoinAdding"},
             {"coin", "CoinFly"},
             {"coin1", "CoinFly"},
             {"particals", "../Coins/Sparkle"},
             {"ClamBtn", "../VideoCoins"},
             {"levelSelection", true}});
  With(run, {{"type", "RewardedVideoAdCaller"},
             {"homeDialog", "."},
             {"HomeDialog", true},
             {"SelectionCoin", true}});
  With(run, {{"type", "SoundSource"}, {"clip", "sfx/coin"}, {"playOnAwake", false}});
  Json flying = Node("CoinFly");
  flying["template"] = "rewards/Coin";
  flying["active"] = false;
  Add(run, std::move(flying));
  Add(bar, std::move(run));
  return bar;
}

Json Arrow(const std::string& name, const std::string& icon, float x, const std::string& op,
           const std::string& other) {
  Json handler = Handler(".", "MainLevelSelection", op);
  handler["node"] = other;
  Json arrow = IconButton(name, icon, x, kArrowY, std::move(handler));
  With(arrow, AtBottom(x, kArrowY));
  Json slots = {{"type", "MainLevelSelection"}};
  const char* fields[] = {"free", "match", "special", "common"};
  for (size_t i = 0; i < kLooks.size(); ++i)
    slots[fields[i]] = std::string("../Modes/") + kLooks[i].mode + "/Scroll";
  With(arrow, std::move(slots));
  return arrow;
}

// The tick on the chosen face of the panel's face row `faces` (a sibling of the mark).
Json ChosenFaceMark(const std::string& faces) {
  Json mark = Node("Chosen");
  Size(mark, 56, 56);
  With(mark, Image("ui/icon_check"));
  With(mark, {{"type", "ChosenFaceMark"}, {"faces", "../" + faces}});
  return mark;
}

// The face choice before a level: the Play on the "Faces" node tells the pressed face by name;
// the start button becomes pressable once a face is chosen and closes the panel.
Json FacePanelWindow(int faces) {
  Json root = ScreenCanvas("FacePanel", 5);
  root["active"] = false;
  Json dim = Node("Dim");
  Size(dim, 720, 1280);
  With(dim, Tint("#3a1f3399", true));
  With(dim, {{"type", "StretchToParent"}});
  With(dim, {{"type", "CloseOnBackdrop"}});  // a tap beside the window closes the panel
  Add(root, std::move(dim));

  Json window = Node("Window");
  Size(window, 640, 860);
  With(window, Image("ui/dialog", true));
  With(window, {{"type", "BackKeyButton"}});  // the back key closes the panel as the backdrop does
  Json title = Node("Title");
  Size(Place(title, 0, 350), 520, 80);
  With(title, Label("Choose a face", 44));
  Add(window, std::move(title));

  Json row = Node("Faces");
  Size(Place(row, 0, 30), 600, 560);
  With(row, {{"type", "Play"}});
  for (int n = 1; n <= faces; ++n) {
    const int r = (n - 1) / 4, c = (n - 1) % 4;
    Json face = Node("Face" + std::to_string(n));
    Size(Place(face, -210 + c * 140, 110 - r * 230), 130, 173);
    With(face,
         Image("03 Level/SS/" + std::to_string(n), true));  // the face's card, as in the play scene's panel
    Json pick = Handler("..", "Play", "FaceSelect");
    pick["node"] = "/FacePanel/Window/Start";
    With(face, ButtonWith(std::move(pick)));
    Add(row, std::move(face));
  }
  Add(window, std::move(row));
  Add(window, ChosenFaceMark("Faces"));

  Json start = Node("Start");
  Size(Place(start, 0, -340), 300, 100);
  With(start,
       Json{{"type", "Image"}, {"sprite", "ui/button_pink"}, {"greyscale", true}, {"raycastTarget", true}});
  Json close = Handler("/FacePanel", "Node", "SetActive");
  close["bool"] = false;
  With(start, ButtonWith(std::move(close), false));
  Json text = Node("Text");
  Size(text, 280, 80);
  With(text, Label("Start", 44, "#4a2850"));
  Add(start, std::move(text));
  Add(window, std::move(start));
  Add(root, std::move(window));
  return root;
}

}  // namespace

std::vector<Category> ReadLevelTable(const nlohmann::json& table) {
  std::vector<Category> out;
  for (const auto& c : table.at("categories")) {
    Category category{c.at("folder").get<std::string>(), {}};
    for (const auto& level : c.at("levels"))
      category.layers.push_back(static_cast<int>(level.at("layers").size()));
    out.push_back(std::move(category));
  }
  return out;
}

Json MatchingSelectionScene(const std::vector<Category>& categories) {
  Json canvas = ScreenCanvas("Canvas", 0);
  Add(canvas, Background("#fdeef4"));
  // The carousel moves the panels inside this layer, which keeps its place below the top bar.
  // It spans the canvas's height so that the panels inside may grow with a taller screen.
  Json modes = Node("Modes");
  Size(modes, 720, 1280);
  With(modes, AtTopGrowingDown(0, 0));
  for (size_t slot = 0; slot < categories.size(); ++slot) Add(modes, ModePanel(categories[slot], slot));
  Add(canvas, std::move(modes));
  // Between the home button (right edge -252) and the face button (left edge 177).
  Add(canvas, TopBar("Match a Look", -38, 40));

  // Home reports the mode's home event, then loads the main selection.
  Json homeEvent = Handler(".", "Play", "SelectionHomeEvent");
  homeEvent["text"] = "Matching";
  Json home = Handler(".", "Play", "home1");
  home["int"] = 3;
  Json homeButton = IconButton("Home", "ui/icon_home", -300, kTopBarY, std::move(homeEvent));
  homeButton["components"][1]["onClick"].push_back(std::move(home));
  With(homeButton, {{"type", "Play"}});
  With(homeButton, AtTop(-300, kTopBarY));
  With(homeButton, {{"type", "BackKeyButton"}});
  Add(canvas, std::move(homeButton));

  Json open = Handler("/FacePanel", "Node", "SetActive");
  open["bool"] = true;
  Json faceButton = Node("FaceButton");
  Size(Place(faceButton, 262, kTopBarY), 170, 76);
  With(faceButton, FingerSized(Image("ui/button_lilac", true), 0, 10));
  With(faceButton, ButtonWith(std::move(open)));
  With(faceButton, AtTop(262, kTopBarY));
  Json faceText = Node("Text");
  Size(faceText, 160, 60);
  With(faceText, Label("Face", 36, "#4a2850"));
  Add(faceButton, std::move(faceText));
  Add(canvas, std::move(faceButton));

  Add(canvas, Arrow("Left", "ui/icon_arrow_left", -300, "GNPS_Left", "../Right"));
  Add(canvas, Arrow("Right", "ui/icon_arrow_right", 300, "GNPS_Right", "../Left"));
  // Between the arrows.
  Add(canvas, CoinBar(kArrowY));

  Json scene;
  scene["nodes"] = Json::array({Camera(), std::move(canvas), FacePanelWindow(8), MusicNode("music/play"),
                                PressNode(), LoadingOverlay()});
  return scene;
}

Json SpecialSelectionScene(const Category& special) {
  Json canvas = ScreenCanvas("Canvas", 0);
  Add(canvas, Background("#fff4d9"));

  Json grid = Grid(static_cast<int>(special.layers.size()));
  for (size_t i = 0; i < special.layers.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    Json fields = {{"levelName", special.folder},
                   {"levelCall", special.folder},
                   {"Special", special.folder},
                   {"isSpecial", true}};
    Json click = Handler(".", "CasualSelect", "SpecialLevelClick");
    click["text"] = special.folder;
    Add(grid, LevelButton(level, special.layers[i], std::move(fields), std::move(click), false));
  }
  // No arrows below: the panel reaches down to the coin bar, further on a taller phone.
  Json panel = GridPanel("#ffe9b3", 0, kPanelTop + 100, kPanelScale, std::move(grid), 1180);
  With(panel, AtTopGrowingDown(0, kPanelTop + 100));
  Add(canvas, std::move(panel));
  Add(canvas, CoinBar(-565));
  Add(canvas, TopBar("Special Looks"));

  Json backButton =
      IconButton("Back", "ui/icon_back", -300, kTopBarY, Handler(".", "Play", "MiniToMainSelection"));
  With(backButton, {{"type", "Play"}});
  With(backButton, AtTop(-300, kTopBarY));
  With(backButton, {{"type", "BackKeyButton"}});
  Add(canvas, std::move(backButton));

  Json scene;
  scene["nodes"] =
      Json::array({Camera(), std::move(canvas), MusicNode("music/play"), PressNode(), LoadingOverlay()});
  return scene;
}

}  // namespace selectgen
