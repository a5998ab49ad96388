#include "free_style_scene.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace freegen {

namespace {

using lip::scene_json::Add;
using lip::scene_json::Handler;
using lip::scene_json::ImageComponent;
using lip::scene_json::MusicNode;
using lip::scene_json::Node;
using lip::scene_json::Place;
using lip::scene_json::Placed;
using lip::scene_json::PressClick;
using lip::scene_json::PressNode;
using lip::scene_json::Size;
using lip::scene_json::TintComponent;
using lip::scene_json::With;

constexpr const char* kInk = "#5e2a55";  // the interface's plum text
constexpr const char* kStamp = "GamePlay/stamps/soft";
constexpr const char* kPlainTextures = "GamePlay/nail paints/simple/";

// Node paths the buttons and components point at.
constexpr const char* kLipsColour = "/Look/Painters/LipsColour";
constexpr const char* kLipsPattern = "/Look/Painters/LipsPattern";
constexpr const char* kBlush = "/Look/Painters/Blush";
constexpr const char* kEyeShadow = "/Look/Painters/EyeShadow";
constexpr const char* kBrushSizes = "/Canvas/Bars/Bottom/Tools/BrushSizes";
constexpr const char* kColorBrush = "/Brushes/ColorBrush";
constexpr const char* kBlushBrush = "/Brushes/BlushBrush";
constexpr const char* kShadowBrush = "/Brushes/ShadowBrush";
constexpr const char* kSwatch = "/Swatch";
constexpr const char* kTools = "/Canvas/Bars/Bottom/Tools";
constexpr const char* kPanels = "/Canvas/Bars/Bottom/Tools/Panels";
constexpr const char* kTopBar = "/Canvas/Bars/Top/TopBar";
constexpr const char* kUndo = "/Canvas/Bars/Top/TopBar/Undo";
constexpr const char* kBlushUndo = "/Canvas/Bars/Top/TopBar/BlushUndo";
constexpr const char* kShadowUndo = "/Canvas/Bars/Top/TopBar/ShadowUndo";
constexpr const char* kEraser = "/Canvas/Bars/Bottom/Tools/Eraser";
constexpr const char* kFreeColour = "/Canvas/Bars/Bottom/Tools/FreeColour";
constexpr const char* kFreeColourPanel = "/Canvas/Bars/Bottom/Tools/FreeColourPanel";
constexpr const char* kClearPattern =
    "/Canvas/Bars/Bottom/Tools/Panels/LipsPanel/Patterns/Extra/ClearPattern";
constexpr const char* kHandHint = "/Canvas/Bars/Bottom/HandHint";

// World layout (units): the lips, both cheeks and both lids of every face.
constexpr double kLipsY = -1.6, kCheeksY = -0.2, kLidsY = 1.7;

// Palette rows: two lines of items, 76 pixels apart.
constexpr double kPitch = 76, kItem = 68;

// Free-style pictures take touches unless told otherwise; plain colours do not.
Json ImageC(const std::string& sprite, bool touches = true) { return ImageComponent(sprite, touches); }
Json Tinted(const std::string& color, bool touches = false) { return TintComponent(color, touches); }

Json Label(const std::string& text, int fontSize, const std::string& color = kInk) {
  return Json{{"type", "Text"}, {"text", text},   {"fontSize", fontSize},
              {"bold", true},   {"color", color}, {"alignment", "MiddleCenter"}};
}

Json Click() { return Json{{"type", "SoundSource"}, {"clip", "Common Click"}, {"playOnAwake", false}}; }

// Every press clicks first (the scene's Press node), then does its work.
Json ButtonWith(Json handlers, bool interactable = true) {
  handlers.insert(handlers.begin(), PressClick());
  return Json{{"type", "Button"}, {"interactable", interactable}, {"onClick", std::move(handlers)}};
}

// A button of a row of choices: the chosen one is drawn lifted in a ring, not greyed.
Json ChoiceWith(Json handlers, bool interactable = true) {
  Json b = ButtonWith(std::move(handlers), interactable);
  b["selectedLook"] = true;
  b["selectedRing"] = "ui/icon_ring";
  return b;
}

Json H(const std::string& target, const std::string& component, const std::string& op) {
  return Handler(target, component, op);
}
template <typename T>
Json H(const std::string& target, const std::string& component, const std::string& op, const char* kind,
       T arg) {
  Json h = Handler(target, component, op);
  h[kind] = arg;
  return h;
}
Json Show(const std::string& target, bool shown) { return H(target, "Node", "SetActive", "bool", shown); }

Json SpriteC(const std::string& sprite, int order, const std::string& color = "") {
  Json c = {{"type", "SpriteRenderer"}, {"sortingOrder", order}};
  if (!sprite.empty()) c["sprite"] = sprite;
  if (!color.empty()) c["color"] = color;
  return c;
}

Json Cover(const std::string& shape) {
  return Json{{"type", "SkinCover"}, {"face", "/Look/Face"}, {"shape", "GamePlay/shapes/" + shape}};
}

// Keeps a node of the 720-wide reference layout at its place against its parent on a wider
// screen (a tablet): `side` -1 at its distance from the left edge, 1 from the right, 0 from the
// middle; `stretch` spans the parent's whole width. `edge` is the parent's point the reference
// place is measured from vertically (0 bottom, 0.5 middle, 1 top), `y` the node's offset from it.
Json Beside(double x, double y, int side, bool stretch = false, double edge = 0.5) {
  Json c = {
      {"type", "AnchorToParent"}, {"anchor", {(side + 1) / 2.0, edge}}, {"offset", {x - side * 360.0, y}}};
  if (stretch) c["stretchWidth"] = true;
  return c;
}

// ---- The face and its painters --------------------------------------------------------------

// `undo`: the lips' history and counters; `ownUndo`: a history of the painter's own, counted on
// the undo button of that name.
Json Painter(const std::string& brush, bool undo = false, bool blush = false, bool enabled = true,
             const std::string& ownUndo = "") {
  Json p = {{"type", "ColorAppear"},
            {"enabled", enabled},
            {"isFreeScene", true},
            {"burshDrag", brush},
            {"dummyTexture", kStamp}};
  if (blush) {
    p["blush"] = true;
    // Blush goes on in wide soft round dabs, each sheer, building up where they overlap.
    p["stampScale"] = 1.8;
    p["dabSpacing"] = 0.35;
    p["stampStrength"] = 0.3;
  }
  if (undo) {
    p["counterUndo"] = std::string(kUndo) + "/Count";
    p["counterUndo1"] = "/Canvas/Bars/Top/TopBar/Steps";
  }
  if (!ownUndo.empty()) {
    p["ownUndo"] = true;
    p["counterUndo"] = std::string(kTopBar) + "/" + ownUndo + "/Count";
  }
  return p;
}

Json Look(const Palette& palette) {
  Json look = Node("Look");
  Json face = Node("Face");
  With(face, SpriteC("bg/Faces/1", 0));
  // The face last chosen, once one is; the face panel's tick puts it on the board.
  With(face, {{"type", "ChosenFaceOnStart"}, {"chooser", "/FaceCanvas/Tick"}});
  // On a screen wider than the face (a tablet) its backdrop runs on to the sides.
  With(face, {{"type", "FaceEdges"}});
  for (const char* band : {"LeftBand", "RightBand"}) {
    Json b = Node(band);
    With(b, SpriteC("", 0));
    Add(face, std::move(b));
  }
  Add(look, std::move(face));

  // The painter's parent: 3 the lips colour (the second painter the palette switches), 4 the lips
  // pattern (the third), 5 the sticker holder. Their order is also the drawing order once the
  // photo moves the whole look into its frame.
  Json painters = Node("Painters");
  Json bare = Node("BareLips");
  Place(bare, 0, kLipsY);
  With(bare, SpriteC("bg/Faces/01", 1));
  Add(painters, std::move(bare));

  // Blush is painted on an interface picture, in a canvas of its own in the world.
  Json blush = Node("Blush");
  Size(Place(blush, 0, kCheeksY), 5.6, 2.2);
  With(blush, {{"type", "Canvas"}, {"renderMode", "WorldSpace"}, {"sortingOrder", 6}});
  Json blushImage = ImageC(kPlainTextures + palette.blush[0], false);
  blushImage["color"] = "#ffffffa0";  // blush stays sheer however often it is brushed on
  With(blush, blushImage);
  With(blush, {{"type", "BoxCollider2D"}, {"size", {5.6, 2.2}}});
  With(blush, Painter(kBlushBrush, false, true, true, "BlushUndo"));
  Json blushCover = Node("Cover");
  Size(blushCover, 5.6, 2.2);
  With(blushCover, ImageC("", false));
  With(blushCover, Cover("cheeks"));
  Add(blush, std::move(blushCover));
  Add(painters, std::move(blush));

  // Eye shadow on both lids. The collider keeps clear of the brush's resting place beside the eye.
  Json shadow = Node("EyeShadow");
  Place(shadow, 0, kLidsY);
  With(shadow, SpriteC(kPlainTextures + palette.shadows[0], 4, "#ffffffd8"));
  With(shadow, {{"type", "BoxCollider2D"}, {"size", {5.6, 0.9}}, {"offset", {0, 0.2}}});
  With(shadow, Painter(kShadowBrush, false, false, true, "ShadowUndo"));
  Json shadowCover = Node("Cover");
  With(shadowCover, SpriteC("", 5));
  With(shadowCover, Cover("lids"));
  Add(shadow, std::move(shadowCover));
  Add(painters, std::move(shadow));

  Json colour = Node("LipsColour");
  Place(colour, 0, kLipsY);
  With(colour, SpriteC(kPlainTextures + palette.plain[0], 2));
  With(colour, {{"type", "BoxCollider2D"}, {"size", {3.6, 1.8}}});
  With(colour, Painter(kColorBrush, true));
  Json lipsCover = Node("Cover");
  With(lipsCover, SpriteC("", 3));
  With(lipsCover, Cover("lips"));
  Add(colour, std::move(lipsCover));
  Add(painters, std::move(colour));

  // The pattern layer waits hidden until a pattern is chosen; its mask is made when it first runs.
  Json pattern = Node("LipsPattern");
  pattern["active"] = false;
  Place(pattern, 0, kLipsY);
  With(pattern, SpriteC("GamePlay/patterns/" + palette.patterns[0], 4));
  With(pattern, {{"type", "BoxCollider2D"}, {"size", {3.6, 1.8}}});
  With(pattern, Painter(kColorBrush));
  Add(painters, std::move(pattern));

  // Stickers live in a world canvas drawn in reference pixels (a sticker's own scale of 100 gives
  // it one world unit per unit again).
  Json decorations = Node("Decorations");
  decorations["scale"] = 0.01;
  Size(decorations, 720, 1280);
  With(decorations, {{"type", "Canvas"}, {"renderMode", "WorldSpace"}, {"sortingOrder", 20}});
  // Placed stickers that stay where they are are drawn as one flattened layer.
  Json stickers = Node("Stickers");
  Size(stickers, 720, 1280);
  With(stickers, {{"type", "FlatLayer"}});
  Add(decorations, std::move(stickers));
  // A charm by the hair that the finger can pull about; it springs back when let go.
  Json charm = Node("Charm");
  Size(Place(charm, 265, 290), 80, 80);
  With(charm, ImageC("fx/heart", true));
  With(charm, {{"type", "SoundSource"}, {"clip", "sfx/sparkle"}, {"playOnAwake", false}});
  With(charm, {{"type", "UiObjectDrag"}});
  Json shine = Node("Shine");
  Size(Place(shine, 28, 28), 40, 40);
  With(shine, ImageC("fx/sparkle", false));
  Add(charm, std::move(shine));
  Add(decorations, std::move(charm));
  Add(painters, std::move(decorations));
  Add(look, std::move(painters));

  // The photo hides the look's last child in the frame: a marker of the look's place, nothing seen.
  Add(look, Node("Anchor"));
  return look;
}

// A brush of a free-style painter: its tip is the node's origin, where it paints.
Json Brush(const std::string& name, bool active) {
  Json brush = Node(name);
  brush["active"] = active;
  Place(brush, -1.5, 1.2);
  Json rest = Node("Rest");
  Json picture = Node("Picture");
  if (name == "ColorBrush") {
    // The lips brush takes a scale of (84.09, -84.09, 111) when it is picked up; its parts undo it.
    brush["scale"] = {84.09091, -84.09091, 111};
    With(brush, {{"type", "BoxCollider2D"}, {"size", {0.0025, 0.0025}}});
    const double sx = 1 / 84.09091, sz = 1 / 111.0;
    rest["scale"] = {sx, -sx, sz};
    picture["position"] = {0, -1.8 * sx};
    picture["scale"] = {sx, -sx, sz};
  } else {
    // The blush and eye shadow brushes tilt with the finger while held and swing back to rest.
    brush["rotation"] = -21.473;
    With(brush, {{"type", "BoxCollider2D"}, {"size", {0.21, 0.21}}});
    With(brush, {{"type", "Rotate"}});
    picture["position"] = {0, 1.8};
  }
  With(brush, Click());
  // At rest the brush's point lies on the model's eye: it is drawn (and picked up) aside, by the
  // face's edge, and slides back onto its point as the finger takes it.
  const std::string path = "/Brushes/" + name;
  With(brush, {{"type", "BrushRestLook"},
               {"rest", {-1.5, 1.2, 0}},
               {"aside", {-1.1, -0.9}},  // below the chosen colour beside the face
               {"drawn", Json::array({path + "/Rest", path + "/Picture"})}});
  With(rest, SpriteC("fx/glow", 29, "#ffffffcc"));
  With(picture, SpriteC("GamePlay/brush", 30));
  Add(brush, std::move(rest));
  Add(brush, std::move(picture));
  lip::scene_json::WithStrokeSound(brush);
  return brush;
}

Json Brushes() {
  Json brushes = Node("Brushes");
  Add(brushes, Brush("ColorBrush", true));
  Add(brushes, Brush("BlushBrush", false));
  Add(brushes, Brush("ShadowBrush", false));
  return brushes;
}

// The chosen colour, shown beside the face: the swatch and a smaller one at its foot.
Json Swatch() {
  Json swatch = Node("Swatch");
  Place(swatch, -2.3, 4.0);
  swatch["scale"] = 0.8;
  With(swatch, SpriteC("", 30));
  // It can be picked up (a little larger while held) and put down anywhere.
  With(swatch, {{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}});
  With(swatch, {{"type", "DragAnim"}, {"x", 1.0}, {"y", 1.0}});
  With(swatch, {{"type", "HiddenWhile"}, {"cover", "/Canvas/PhotoFrame"}});  // not under the photo's shade
  Json tip = Node("Tip");
  Place(tip, 0.55, -0.45);
  tip["scale"] = 0.45;
  With(tip, SpriteC("", 31));
  Add(swatch, std::move(tip));
  return swatch;
}

// The sticker every sticker and diamond button copies: the sticker, its sound, and its edit frame
// (child 0) with the delete, edit and confirm handles, whose sounds the sticker plays.
Json StickerTemplate() {
  Json sticker = Node("Sticker");
  Size(sticker, 1.28, 1.28);
  With(sticker, Tinted("#ffffff00", true));
  With(sticker, SpriteC("", 21));
  With(sticker, {{"type", "Deco"}});
  With(sticker, {{"type", "DiamondStickerDrag"}});
  With(sticker, {{"type", "SoundSource"}, {"clip", "sfx/sparkle"}, {"playOnAwake", false}});
  Json frame = Node("Frame");
  frame["active"] = false;
  Size(frame, 1.5, 1.5);
  With(frame, Tinted("#ffffff50"));
  // Each handle says what it does on a small tag beside it (drawn in reference pixels), upright
  // however the sticker is turned.
  auto handle = [](const std::string& name, double x, double y, const std::string& icon, Json trigger,
                   bool upright, const std::string& says, double tagY) {
    Json h = Node(name);
    Size(Place(h, x, y), 0.42, 0.42);
    With(h, ImageC(icon, true));
    With(h, Click());
    With(h, std::move(trigger));
    if (upright) With(h, {{"type", "RotationLock"}});
    Json tag = Node("Says");
    Size(Place(tag, 0, tagY), 92, 30);
    tag["scale"] = 0.01;
    With(tag, ImageC("ui/button_yellow", false));
    if (!upright) With(tag, {{"type", "RotationLock"}});
    Json text = Node("Text");
    Size(text, 92, 30);
    With(text, Label(says, 19));
    Add(tag, std::move(text));
    Add(h, std::move(tag));
    return h;
  };
  Add(frame,
      handle("Delete", -0.75, 0.75, "ui/icon_close",
             {{"type", "EventTrigger"}, {"pointerClick", Json::array({H("../..", "Deco", "DelelteDeco")})}},
             true, "Delete", 0.36));
  Add(frame, handle("Edit", 0.75, -0.75, "ui/icon_arrow_right",
                    {{"type", "EventTrigger"},
                     {"pointerDown", Json::array({H("../..", "Deco", "StartEditing")})},
                     {"drag", Json::array({H("../..", "Deco", "Edit")})}},
                    false, "Turn", -0.36));
  Add(frame, handle("Confirm", 0.75, 0.75, "ui/icon_star",
                    {{"type", "EventTrigger"},
                     {"pointerClick",
                      Json::array({H("../..", "Deco", "OkSound"), H("../..", "Deco", "DeselectDeco")})}},
                    true, "Done", 0.36));
  Add(sticker, std::move(frame));
  // The first sticker a player places says, once, that it can be dragged into place (child 1:
  // the edit frame stays child 0).
  Json hint = Node("FirstStickerHint");
  Place(hint, 0, 1.55);  // above the handles' tags
  hint["scale"] = 0.01;
  Size(hint, 340, 56);
  With(hint, {{"type", "FirstTimeHint"}, {"key", "hintSticker"}});
  With(hint, {{"type", "RotationLock"}});
  Json bubble = Node("Hint");
  bubble["active"] = false;
  Size(bubble, 340, 56);
  With(bubble, ImageC("ui/button_yellow", false));
  Json bubbleText = Node("Text");
  Size(bubbleText, 320, 50);
  Json says = Label("Drag it into place", 24);
  says["oneLine"] = true;
  With(bubbleText, std::move(says));
  Add(bubble, std::move(bubbleText));
  Add(hint, std::move(bubble));
  Add(sticker, std::move(hint));
  return sticker;
}

Json Prefabs() {
  Json prefabs = Node("Prefabs");
  prefabs["active"] = false;
  Add(prefabs, StickerTemplate());
  return prefabs;
}

// A soft glow under the finger wherever it touches; it waits out of sight between touches.
Json FingerGlow() {
  Json glow = Node("FingerGlow");
  Place(glow, 0, -20);
  glow["scale"] = 0.5;
  With(glow, SpriteC("fx/glow", 35, "#ffffff80"));
  With(glow, {{"type", "DragObject"}});
  return glow;
}

Json Sounds() {
  Json sounds = Node("Sounds");
  Json shared = Node("StickerSound");
  With(shared, {{"type", "SoundSource"}, {"clip", "Common Click"}, {"playOnAwake", false}});
  Add(sounds, std::move(shared));
  return sounds;
}

// ---- The tool bar ---------------------------------------------------------------------------

// One palette item. Open items resolve their lock and load their picture at start-up; locked ones
// show their picture and lock and open through a rewarded video, or (with a price) through the
// coin-sale dialog of the item.
struct Item {
  std::string name;
  std::string path;     // picture folder and unlock-key prefix
  std::string picture;  // the picture a locked item shows (path + name)
  std::string op;       // ColorSelection, TextureSelect, DiamondSticker
  Json fields;          // the rest of UiButtonClicks
  bool locked = false;
  bool texture = false;
  bool autoFirst = false;
  int price = 0;      // locked and sold for coins in free style
  std::string label;  // a colour's name, for its long-press tag ("" for the others)
  std::string mark;   // its letters on the swatch while the colour names setting is on
  int shopPrice = 0;  // what a locked item costs in the main selection's shop
};

// What a locked item of each row costs in coins, here (the last locked item of a row with a sale
// dialog) and in the shop.
constexpr int kLipColourPrice = 200, kGlitterPrice = 300, kPatternPrice = 400, kCheekPrice = 150,
              kStickerPrice = 150, kDiamondPrice = 300;

std::vector<Item> Priced(std::vector<Item> items, int price) {
  for (Item& item : items)
    if (item.locked) item.shopPrice = price;
  return items;
}

// The tag a locked item wears under its lock until it opens: its price in coins, or the video
// that opens it (its icon).
Json PriceTag(int coins) {
  Json tag = Node("Price");
  if (coins <= 0) {
    Size(Place(tag, -22, -50), 34, 34);
    With(tag, ImageC("ui/icon_video", false));
    return tag;
  }
  Size(Place(tag, -22, -50), 80, 34);
  With(tag, ImageC("ui/button_yellow", false));
  Json coin = Node("Coin");
  Size(Place(coin, -27, 0), 22, 22);
  With(coin, ImageC("ui/icon_coin", false));
  Add(tag, std::move(coin));
  Json text = Node("Text");
  Size(Place(text, 11, 1), 54, 32);
  Json label = Label(std::to_string(coins), 26);
  label["oneLine"] = true;
  With(text, std::move(label));
  Add(tag, std::move(text));
  return tag;
}

constexpr const char* kCoinSale = "/Canvas/CoinSale";

Json ItemButton(const Item& item, double x, double y) {
  Json b = Node(item.name);
  Size(Place(b, x, y), kItem, kItem);
  // The picture is set here too: the first colour is chosen before start-up loads the pictures.
  With(b, ImageC(item.texture ? "ui/panel" : item.picture, true));
  Json clicks = Json::array({H(".", "UiButtonClicks", item.op)});
  // Choosing something to paint with means painting: the eraser goes off.
  if (item.op != "DiamondSticker") clicks.push_back(H(kEraser, "EraserSwitch", "Off"));
  // An item sold for coins offers its sale dialog, which hides itself once the item is had.
  if (item.price > 0) clicks.push_back(Show(std::string(kCoinSale) + "/" + item.name, true));
  With(b, ChoiceWith(std::move(clicks)));
  With(b, Click());
  Json fields = item.fields;
  fields["type"] = "UiButtonClicks";
  fields["path"] = item.path;
  fields["isLock"] = item.locked;
  fields["PathAllow"] = !item.locked;
  if (item.texture) fields["texture"] = true;
  With(b, std::move(fields));
  if (item.locked && item.price == 0) With(b, {{"type", "RewardedVideoAdCaller"}});
  if (item.autoFirst) With(b, {{"type", "ToolAutoCallFirstTime"}});
  // Child 0, which goes when the item opens: the lock in the corner and the price under it.
  Json lock = Node("Lock");
  lock["active"] = item.locked;
  Size(Place(lock, 22, 22), 30, 30);
  With(lock, ImageC("ui/icon_lock", false));
  if (item.locked) Add(lock, PriceTag(item.price));
  Add(b, std::move(lock));
  if (item.texture) {
    Json picture = Node("Picture");
    Size(picture, kItem * 0.9, kItem * 0.45);
    With(picture, ImageC(item.picture, false));
    Add(b, std::move(picture));
  }
  if (!item.label.empty()) lip::scene_json::WithColourName(b, item.label, 62);
  // The mark sits in the swatch's low left corner, clear of the lock above and the price below.
  if (!item.mark.empty()) {
    constexpr double kMarkHeight = 40;
    const double w = lip::scene_json::ColourMarkWidth(item.mark);
    Add(b, lip::scene_json::ColourMark(item.mark, (w - kItem) / 2, (kMarkHeight - kItem) / 2, kMarkHeight));
    With(b, {{"type", "ColourNameCue"}, {"cue", "Mark"}});
  }
  return b;
}

// The coin-sale dialogs of the items sold for coins, one per item, under the canvas's sale node.
Json& SaleDialogs() {
  static Json dialogs = Json::array();
  return dialogs;
}

// The last locked item of a row is sold for coins, the others open through a video.
void PriceLastLocked(std::vector<Item>& items, const std::string& rowPath) {
  for (size_t i = items.size(); i-- > 0;) {
    if (!items[i].locked) continue;
    Item& item = items[i];
    item.price = item.shopPrice;
    Json dialog = Node(item.name);
    dialog["template"] = "rewards/CoinSale";
    dialog["active"] = false;
    dialog["overrides"] =
        Json::array({{{"type", "CoinSalePurchase"},
                      {"myCoinValue", item.price},
                      {"path", item.path},
                      {"ObjectName", item.name},
                      {"RequestingObject", rowPath + "/" + item.name}},
                     {{"type", "Shop"}, {"PlayerPrefName", item.path + item.name}, {"PlayerPrefvalue", 1}}});
    SaleDialogs().push_back(std::move(dialog));
    return;
  }
}

// A row of items in up to two lines; a row made visible offers all of its items again.
Json Row(const std::string& name, const std::vector<Item>& items, bool active, int perLine) {
  Json row = Node(name);
  row["active"] = active;
  Size(row, 700, 2 * kPitch);
  With(row, {{"type", "UiButtonClicks"}, {"Parent", true}});
  Place(row, 0, -10);  // below the panel's title or mode buttons
  const int lines = (static_cast<int>(items.size()) + perLine - 1) / perLine;
  for (size_t i = 0; i < items.size(); ++i) {
    const int line = static_cast<int>(i) / perLine, col = static_cast<int>(i) % perLine;
    const int inLine = std::min(perLine, static_cast<int>(items.size()) - line * perLine);
    const double x = (col - (inLine - 1) / 2.0) * kPitch;
    const double y = lines == 1 ? 0 : (line == 0 ? kPitch / 2 : -kPitch / 2);
    Add(row, ItemButton(items[i], x, y));
  }
  return row;
}

// The last few of each row are locked.
bool LockedAt(size_t i, size_t count, size_t locked) { return i + locked >= count; }

std::vector<Item> Colours(const std::vector<std::string>& names,
                          const std::map<std::string, std::string>& labels, const std::string& iconFolder,
                          const std::string& kind, const std::string& painter, size_t locked,
                          bool autoFirst) {
  std::vector<Item> items;
  for (size_t i = 0; i < names.size(); ++i) {
    Item item{names[i],
              iconFolder,
              iconFolder + names[i],
              "ColorSelection",
              {{"path1", kind}, {"commonObject", kSwatch}, {"AppearScript", painter}}};
    item.locked = LockedAt(i, names.size(), locked);
    item.autoFirst = autoFirst && i == 0;
    if (const auto label = labels.find(names[i]); label != labels.end()) item.label = label->second;
    items.push_back(std::move(item));
  }
  std::vector<std::string> named;
  for (const Item& item : items) named.push_back(item.label.empty() ? item.name : item.label);
  const std::vector<std::string> marks = lip::scene_json::MarkLetters(named);
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].label.empty()) items[i].mark = marks[i];
  return items;
}

std::vector<Item> Decorations(const std::vector<std::string>& pictures) {
  std::vector<Item> items;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string& p = pictures[i];
    const size_t slash = p.rfind('/');
    Item item{p.substr(slash + 1),
              p.substr(0, slash + 1),
              p,
              "DiamondSticker",
              {{"commonObject", kLipsPattern},
               {"AppearScript", "/Prefabs/Sticker"},
               {"ExternalSound", "/Sounds/StickerSound"}}};
    item.locked = LockedAt(i, pictures.size(), 2);
    items.push_back(std::move(item));
  }
  return items;
}

// The rows of the tool bar, each item with its price in the shop.
std::vector<Item> LipColours(const Palette& palette) {
  return Priced(
      Colours(palette.plain, palette.labels, "GamePlay/icons/simple/", "simple", kLipsColour, 2, true),
      kLipColourPrice);
}
std::vector<Item> Glitters(const Palette& palette) {
  return Priced(
      Colours(palette.glitter, palette.labels, "GamePlay/icons/Glitter/", "glitter", kLipsColour, 2, false),
      kGlitterPrice);
}
std::vector<Item> Patterns(const Palette& palette) {
  std::vector<Item> patterns;
  for (size_t i = 0; i < palette.patterns.size(); ++i) {
    Item item{palette.patterns[i],
              "GamePlay/patterns/",
              "GamePlay/patterns/" + palette.patterns[i],
              "TextureSelect",
              {{"commonObject", kLipsPattern}}};
    item.texture = true;
    item.locked = LockedAt(i, palette.patterns.size(), 2);
    patterns.push_back(std::move(item));
  }
  return Priced(std::move(patterns), kPatternPrice);
}
// The blushes and the eye shadows: plain colours with the last one locked.
std::vector<Item> FaceColours(const Palette& palette, const std::vector<std::string>& names,
                              const std::string& painter) {
  return Priced(Colours(names, palette.labels, "GamePlay/icons/simple/", "simple", painter, 1, false),
                kCheekPrice);
}
std::vector<Item> Blushes(const Palette& palette) { return FaceColours(palette, palette.blush, kBlush); }
std::vector<Item> Shadows(const Palette& palette) {
  return FaceColours(palette, palette.shadows, kEyeShadow);
}
std::vector<Item> Stickers(const Palette& palette) {
  return Priced(Decorations(palette.stickers), kStickerPrice);
}
std::vector<Item> Diamonds(const Palette& palette) {
  return Priced(Decorations(palette.diamonds), kDiamondPrice);
}

Json SmallButton(const std::string& name, double x, double y, double w, const std::string& picture,
                 const std::string& text, Json clicks, Json fields, bool interactable = true,
                 Json tall = Json::array({0, 10, 0, 30})) {
  Json b = Node(name);
  Size(Place(b, x, y), w, 56);
  With(b, ImageC(picture, true));
  // A finger's height, the most of it above (the swatch row lies close below), where nothing of
  // the tool bar sits over it (the brush sizes sit over the clear button).
  if (!tall.empty()) b["components"][0]["raycastPadding"] = tall;
  With(b, ChoiceWith(std::move(clicks), interactable));
  With(b, Click());
  fields["type"] = "UiButtonClicks";
  With(b, std::move(fields));
  if (!text.empty()) {
    Json label = Node("Text");
    Size(label, w, 56);
    With(label, Label(text, 24));
    Add(b, std::move(label));
  }
  return b;
}

Json LipsPanel(const Palette& palette) {
  const std::string panel = std::string(kPanels) + "/LipsPanel";
  Json lips = Node("LipsPanel");
  Size(lips, 720, 240);
  // Colour, glitter and pattern: each mode shows its row and switches to the painter that lays it.
  Json modes = Node("Modes");
  Size(Place(modes, 0, 100), 720, 60);
  With(modes, {{"type", "LipsModeMemory"}, {"last", panel + "/Modes/Colour"}});
  const auto remember = [&](const std::string& mode) {
    return H(panel + "/Modes", "LipsModeMemory", "Remember", "node", panel + "/Modes/" + mode);
  };
  Add(modes, SmallButton("Colour", -250, 0, 130, "ui/button_pink", "Colour",
                         Json::array({H(".", "UiButtonClicks", "FreeMainBar", "node", panel + "/Glitters"),
                                      Show(panel + "/Patterns", false),
                                      H(".", "UiButtonClicks", "EnableScript", "int", 0),
                                      Show(kColorBrush, true), remember("Colour")}),
                         {{"commonObject", panel + "/Colours"}, {"AppearScript", kLipsPattern}}, false));
  Add(modes, SmallButton("Glitter", -110, 0, 130, "ui/button_yellow", "Glitter",
                         Json::array({H(".", "UiButtonClicks", "FreeMainBar", "node", panel + "/Colours"),
                                      Show(panel + "/Patterns", false),
                                      H(".", "UiButtonClicks", "EnableScript", "int", 0),
                                      Show(kColorBrush, true), remember("Glitter")}),
                         {{"commonObject", panel + "/Glitters"}, {"AppearScript", kLipsPattern}}));
  Add(modes,
      SmallButton("Pattern", 30, 0, 130, "ui/button_mint", "Pattern",
                  Json::array({H(".", "UiButtonClicks", "FreeMainBar", "node", panel + "/Colours"),
                               Show(panel + "/Glitters", false),
                               H(".", "UiButtonClicks", "EnableScript", "int", 2), Show(kColorBrush, true)}),
                  {{"commonObject", panel + "/Patterns"}, {"AppearScript", kLipsColour}}));
  Add(modes, SmallButton("Clear", 240, 0, 150, "ui/button_lilac", "Clear",
                         Json::array({H(".", "UiButtonClicks", "NullWork")}), {{"commonObject", kLipsColour}},
                         true, Json::array()));
  Add(lips, std::move(modes));

  Add(lips, Row("Colours", LipColours(palette), true, 9));
  std::vector<Item> glitters = Glitters(palette);
  PriceLastLocked(glitters, panel + "/Glitters");
  Add(lips, Row("Glitters", glitters, false, 5));

  Json patternRow = Row("Patterns", Patterns(palette), false, 5);
  // Clearing the pattern offers every pattern again (the buttons of its grandparent, this row).
  // The bin and the note beside the row show only while a pattern is on.
  Json extra = Node("Extra");
  const double extraX = 5 * kPitch / 2 + 40;
  Size(Place(extra, extraX, 0), kItem, kItem);
  With(extra, {{"type", "PatternBin"}, {"pattern", kLipsPattern}});
  Json clear = Node("ClearPattern");
  Size(clear, kItem, kItem);
  With(clear, ImageC("ui/icon_clear", true));
  With(clear, ButtonWith(Json::array({H(".", "UiButtonClicks", "TextureNull")})));
  With(clear, Click());
  With(clear, {{"type", "UiButtonClicks"}, {"commonObject", kLipsPattern}});
  Add(extra, std::move(clear));
  Json note = Node("Note");
  Size(Place(note, -extraX - 273, 0), 166, 150);
  With(note, ImageC("ui/panel", false));
  Json noteText = Node("Text");
  Size(noteText, 154, 144);
  With(noteText, Label("The pattern lies over the colour: new colours go under it, undo leaves it. "
                       "The bin takes it off.",
                       16));
  Add(note, std::move(noteText));
  Add(extra, std::move(note));
  Add(patternRow, std::move(extra));
  Add(lips, std::move(patternRow));
  return lips;
}

Json Panel(const std::string& name, const std::string& title, Json row) {
  Json panel = Node(name);
  panel["active"] = false;
  Size(panel, 720, 240);
  Json label = Node("Title");
  Size(Place(label, 0, 96), 600, 50);
  With(label, Label(title, 28));
  Add(panel, std::move(label));
  Add(panel, std::move(row));
  return panel;
}

// A tool bar tab: shows its panel (and hides the others), lets go of the stickers, and shows the
// brush of its painter alone.
Json Tab(const std::string& name, double x, const std::string& base, const std::string& icon,
         const std::string& panel, Json extra, const std::string& brush) {
  const std::vector<std::string> panels = {"LipsPanel", "BlushPanel", "EyesPanel", "StickerPanel",
                                           "DiamondPanel"};
  const std::string other = panel == "LipsPanel" ? "BlushPanel" : "LipsPanel";
  Json clicks =
      Json::array({H(".", "UiButtonClicks", "FreeMainBar", "node", std::string(kPanels) + "/" + other)});
  for (const auto& p : panels)
    if (p != panel && p != other) clicks.push_back(Show(std::string(kPanels) + "/" + p, false));
  clicks.push_back(H(kUndo, "UiButtonClicks", "DecoDisAble"));
  for (const std::string& b : {std::string(kColorBrush), std::string(kBlushBrush), std::string(kShadowBrush)})
    if (b != brush) clicks.push_back(Show(b, false));
  for (auto& e : extra) clicks.push_back(std::move(e));
  clicks.push_back(Show(kFreeColour, panel == "LipsPanel"));
  if (panel != "LipsPanel") clicks.push_back(Show(kFreeColourPanel, false));
  clicks.push_back(Show(kUndo, panel != "BlushPanel" && panel != "EyesPanel"));
  clicks.push_back(Show(kBlushUndo, panel == "BlushPanel"));
  clicks.push_back(Show(kShadowUndo, panel == "EyesPanel"));
  if (!brush.empty()) clicks.push_back(Show(brush, true));
  clicks.push_back(Show(kHandHint, false));

  Json tab = Node(name);
  Size(Place(tab, x, 0), 120, 84);
  With(tab, ImageC(base, false));                   // takes touches once the hint has shown the bar
  tab["components"][0]["raycastPadding"] = {0, 6};  // a finger's height
  With(tab, ChoiceWith(std::move(clicks), false));
  With(tab, Click());
  With(tab, {{"type", "UiButtonClicks"}, {"commonObject", std::string(kPanels) + "/" + panel}});
  Json picture = Node("Icon");
  Size(picture, 64, 64);
  With(picture, ImageC(icon, false));
  Add(tab, std::move(picture));
  Json glow = Node("Glow");
  glow["active"] = false;
  Size(Place(glow, 0, 44), 40, 40);
  With(glow, ImageC("fx/sparkle", false));
  Add(tab, std::move(glow));
  return tab;
}

// Small, medium and large brushes for the lips, the blush and the eye shadow, above the panels at
// the right: each a dot of its size.
Json BrushSizeButtons() {
  Json sizes = Node("BrushSizes");
  Size(Place(sizes, 245, 212), 210, 84);
  With(sizes, Beside(245, 212, 1));
  With(sizes, ImageC("ui/panel", false));
  With(sizes,
       {{"type", "BrushSizes"}, {"painters", Json::array({kLipsColour, kLipsPattern, kBlush, kEyeShadow})}});
  const std::array<const char*, 3> names = {"Small", "Medium", "Large"};
  const std::array<double, 3> x = {-62, 0, 68}, size = {30, 44, 60};
  for (size_t k = 0; k < 3; ++k) {
    Json b = Node(names[k]);
    Size(Place(b, x[k], 0), size[k], size[k]);
    With(b, ImageC("ui/icon_dot_active", true));
    Json click = H("..", "BrushSizes", "Choose");
    click["int"] = static_cast<int>(k);
    With(b, ChoiceWith(Json::array({std::move(click)})));
    With(b, Click());
    Add(sizes, std::move(b));
  }
  return sizes;
}

// A square tool above the panels: a picture over its name; its button calls `op` of the
// component it carries.
Json ToolTile(const std::string& name, double x, Json component, const std::string& op,
              const std::string& icon, double iconW, double iconH, const std::string& text, int lines) {
  Json tile = Node(name);
  Size(Place(tile, x, 258), 100, 96);  // clear of the lips modes' press areas below
  With(tile, Beside(x, 258, x < 0 ? -1 : 1));
  With(tile, ImageC("ui/panel", true));
  With(tile, ButtonWith(Json::array({H(".", component["type"].get<std::string>(), op)})));
  With(tile, Click());
  With(tile, std::move(component));
  Json picture = Node("Icon");
  Size(Place(picture, 0, 42 - iconH / 2), iconW, iconH);
  With(picture, ImageC(icon, false));
  Add(tile, std::move(picture));
  // Its name at the foot of the tile, in one or two lines of the smallest readable size.
  const double labelH = 26.0 * lines;
  Json label = Node("Text");
  Size(Place(label, 0, -46 + labelH / 2), 100, labelH);
  With(label, Label(text, 24));
  Add(tile, std::move(label));
  return tile;
}

// The eraser, left of the brush sizes: on, every brush takes paint off where it goes.
Json EraserButton() {
  Json eraser = ToolTile("Eraser", 84,
                         {{"type", "EraserSwitch"},
                          {"painters", Json::array({kLipsColour, kLipsPattern, kBlush, kEyeShadow})},
                          {"onMark", std::string(kEraser) + "/On"}},
                         "Toggle", "ui/icon_eraser", 44, 44, "Eraser", 1);
  Json on = Node("On");
  on["active"] = false;
  Size(on, 92, 92);
  With(on, ImageC("ui/icon_ring", false));
  Add(eraser, std::move(on));
  return eraser;
}

// The free colour: its opener left above the panels, and the picker it opens in the swatch rows'
// place, with a hue bar, a shade bar, the colour now and the colours picked on this board.
Json FreeColourOpener(const Palette& palette) {
  const std::string panel = kFreeColourPanel;
  return ToolTile("FreeColour", -300,
                  {{"type", "FreeColour"},
                   {"painter", kLipsColour},
                   {"shape", kPlainTextures + palette.plain[0]},
                   {"swatch", kSwatch},
                   {"row", std::string(kPanels) + "/LipsPanel/Colours"},
                   {"colourMode", std::string(kPanels) + "/LipsPanel/Modes/Colour"},
                   {"eraser", kEraser},
                   {"panel", panel},
                   {"hueBar", panel + "/Hue"},
                   {"shadeBar", panel + "/Shade"},
                   {"preview", panel + "/Now"},
                   {"picked", panel + "/Picked"},
                   {"openerIcon", std::string(kFreeColour) + "/Icon"}},
                  "TogglePanel", "", 64, 26, "Any colour", 2);
}

Json FreeColourPanel() {
  Json panel = Node("FreeColourPanel");
  panel["active"] = false;
  Size(Place(panel, 0, 40), 700, 160);  // over the swatch rows while it is open
  With(panel, ImageC("ui/panel", true));
  const auto bar = [](const std::string& name, double y, const std::string& op, const std::string& title) {
    Json b = Node(name);
    Size(Place(b, 0, y), 460, 40);
    With(b, ImageC("", true));
    With(b, {{"type", "EventTrigger"},
             {"pointerDown", Json::array({H(kFreeColour, "FreeColour", op)})},
             {"drag", Json::array({H(kFreeColour, "FreeColour", op)})},
             {"pointerUp", Json::array({H(kFreeColour, "FreeColour", "Keep")})}});
    Json t = Node("Title");
    Size(Place(t, -292, 0), 104, 40);
    With(t, Label(title, 24));
    Add(b, std::move(t));
    return b;
  };
  Add(panel, bar("Hue", 46, "PickHue", "Hue"));
  Add(panel, bar("Shade", -2, "PickShade", "Shade"));
  Json now = Node("Now");
  Size(Place(now, 295, 22), 80, 80);
  With(now, ImageC("", false));
  Add(panel, std::move(now));
  Json picked = Node("Picked");
  Size(Place(picked, 0, -52), 460, 44);
  for (int i = 0; i < 5; ++i) {
    Json k = Node("Kept" + std::to_string(i + 1));
    k["active"] = false;
    Size(Place(k, -200 + 56 * i, 0), 42, 42);
    With(k, ImageC("", true));
    With(k, ButtonWith(Json::array({H(kFreeColour, "FreeColour", "PickKept", "int", i)})));
    With(k, Click());
    Add(picked, std::move(k));
  }
  Json title = Node("Title");
  Size(Place(title, -280, 0), 80, 40);
  With(title, Label("Yours", 17));
  Add(picked, std::move(title));
  Add(panel, std::move(picked));
  return panel;
}

Json Tools(const Palette& palette) {
  Json tools = Node("Tools");
  Size(Place(tools, 0, 170), 720, 340);
  With(tools, Beside(0, 170, 0, true, 0));
  With(tools, {{"type", "AnimationFunctionCalling"}, {"freeHand", true}});
  Json panels = Node("Panels");
  Size(Place(panels, 0, 50), 720, 240);
  With(panels, Beside(0, 50, 0, true));
  With(panels, Tinted("#fff6faea"));
  Add(panels, LipsPanel(palette));
  Add(panels, Panel("BlushPanel", "Blush", Row("Blushes", Blushes(palette), true, 9)));
  Add(panels, Panel("EyesPanel", "Eye shadow", Row("Shadows", Shadows(palette), true, 9)));
  Add(panels, Panel("StickerPanel", "Stickers", Row("Stickers", Stickers(palette), true, 6)));
  std::vector<Item> diamonds = Diamonds(palette);
  PriceLastLocked(diamonds, std::string(kPanels) + "/DiamondPanel/Diamonds");
  Add(panels, Panel("DiamondPanel", "Diamonds", Row("Diamonds", diamonds, true, 5)));
  Add(tools, std::move(panels));

  // Child 1: the tab bar, whose child 0 holds the five tool groups.
  Json bar = Node("TabBar");
  Size(Place(bar, 0, -120), 720, 100);
  With(bar, Beside(0, -120, 0, true));
  With(bar, ImageC("ui/topbar", false));
  Json tabs = Node("Tabs");
  Size(tabs, 720, 100);
  // The brush sizes show with the painters' tabs, and leave the stickers' board free.
  const Json sizesOn = Show(kBrushSizes, true), sizesOff = Show(kBrushSizes, false);
  const Json eraserOn = Show(kEraser, true), eraserOff = Show(kEraser, false);
  Json toStickers =
      Json::array({H(kClearPattern, "UiButtonClicks", "StickerEnableScript"), sizesOff, eraserOff});
  Add(tabs, Tab("LipsTab", -260, "ui/button_pink", "GamePlay/icons/simple/" + palette.plain[0], "LipsPanel",
                Json::array({H(std::string(kPanels) + "/LipsPanel/Modes", "LipsModeMemory", "Restore"),
                             sizesOn, eraserOn}),
                kColorBrush));
  Add(tabs, Tab("BlushTab", -130, "ui/button_peach", "GamePlay/icons/simple/" + palette.blush[0],
                "BlushPanel", Json::array({sizesOn, eraserOn}), kBlushBrush));
  Add(tabs, Tab("EyesTab", 0, "ui/button_lilac", "GamePlay/icons/simple/" + palette.shadows[0], "EyesPanel",
                Json::array({sizesOn, eraserOn}), kShadowBrush));
  Add(tabs, Tab("StickerTab", 130, "ui/button_blue", palette.stickers[0], "StickerPanel", toStickers, ""));
  Add(tabs, Tab("DiamondTab", 260, "ui/button_mint", palette.diamonds[0], "DiamondPanel", toStickers, ""));
  // The tabs light up as the hint hand first passes over them.
  With(tabs, {{"type", "AnimationFunctionCalling"}});
  Json blink = {{"name", "blink"},
                {"length", 0.3},
                {"loop", false},
                {"tracks", Json::array()},
                {"events", Json::array({{{"time", 0.1}, {"op", "freeHandBlinking"}}})}};
  With(tabs, {{"type", "Animator"}, {"clips", Json::array({std::move(blink)})}});
  Add(bar, std::move(tabs));
  Add(tools, std::move(bar));
  Add(tools, BrushSizeButtons());
  Add(tools, EraserButton());
  Add(tools, FreeColourOpener(palette));
  Add(tools, FreeColourPanel());
  return tools;
}

// The hint: a hand sweeps over the five tabs, then the tool bar becomes usable.
Json HandHint() {
  Json hand = Node("HandHint");
  Size(Place(hand, -260, 0), 110, 110);
  With(hand, ImageC("ui/icon_hand", false));
  With(hand, {{"type", "AnimationFunctionCalling"}, {"freeHand", true}, {"particals", kTools}});
  Json keys = Json::array();
  for (int k = 0; k < 5; ++k) {
    keys.push_back({{"time", 0.45 * k}, {"value", {-260 + 130 * k + 30, 0, 0}}});
    keys.push_back({{"time", 0.45 * k + 0.3}, {"value", {-260 + 130 * k + 20, 25, 0}}});
  }
  Json sweep = {
      {"name", "sweep"},
      {"length", 2.4},
      {"loop", false},
      {"tracks", Json::array({{{"path", ""}, {"property", "localPosition"}, {"keys", std::move(keys)}}})},
      {"events", Json::array({{{"time", 2.3}, {"op", "HandAnimation"}}})}};
  With(hand, {{"type", "Animator"}, {"clips", Json::array({std::move(sweep)})}});
  return hand;
}

Json TopBar() {
  Json bar = Node("TopBar");
  Size(Place(bar, 0, -75), 720, 150);
  With(bar, ImageC("ui/topbar", false));
  With(bar, Beside(0, -75, 0, true, 1));  // across a tablet, its buttons at the edges
  auto iconButton = [](const std::string& name, double x, const std::string& icon, Json clicks) {
    Json b = Node(name);
    Size(Place(b, x, 0), 96, 96);
    With(b, Beside(x, 0, x < 0 ? -1 : 1));
    With(b, ImageC(icon, true));
    With(b, Click());
    With(b, ButtonWith(std::move(clicks)));
    return b;
  };
  Json home =
      iconButton("Home", -300, "ui/icon_home", Json::array({H(".", "Play", "FreeStyleHome", "int", 3)}));
  With(home, {{"type", "Play"}});
  With(home, {{"type", "BackKeyButton"}});  // the back key, once nothing covers the button
  Add(bar, std::move(home));
  Json restart =
      iconButton("Restart", -190, "ui/icon_back", Json::array({H(".", "Play", "FreeStyleHome", "int", 6)}));
  With(restart, {{"type", "Play"}});
  Add(bar, std::move(restart));
  Json title = Node("Title");
  Size(Place(title, -25, 22), 220, 60);
  With(title, Label("Free Style", 36, "#7a1f4d"));
  Add(bar, std::move(title));
  Json steps = Node("Steps");
  Size(Place(steps, -25, -30), 220, 36);
  With(steps, Label("0", 24));
  Add(bar, std::move(steps));
  // The face button opens the face panel.
  Json face = Node("FaceButton");
  Size(Place(face, 160, 0), 130, 80);
  With(face, ImageC("ui/button_lilac", true));
  face["components"][0]["raycastPadding"] = {0, 8};  // a finger's height
  With(face, Beside(160, 0, 1));
  With(face, Click());
  With(face, {{"type", "Play"}, {"bg", "/FaceCanvas"}});
  With(face, ButtonWith(Json::array({H(".", "Play", "FaceButton")})));
  Json faceText = Node("Text");
  Size(faceText, 130, 80);
  With(faceText, Label("Face", 28));
  Add(face, std::move(faceText));
  Add(bar, std::move(face));
  // One undo button in the corner for the painter of the open tab: the lips' (also with the
  // stickers' tabs), the blush's, the eye shadow's; each counts its own steps.
  const std::pair<const char*, const char*> undos[] = {
      {"Undo", kLipsColour}, {"BlushUndo", kBlush}, {"ShadowUndo", kEyeShadow}};
  for (const auto& [name, painter] : undos) {
    Json undo = iconButton(name, 300, "ui/icon_undo", Json::array({H(".", "UiButtonClicks", "Undo")}));
    undo["active"] = std::string(name) == "Undo";
    With(undo, {{"type", "UiButtonClicks"}, {"commonObject", painter}});
    Json count = Node("Count");
    Size(Place(count, 36, -36), 44, 44);
    With(count, Label("0", 26, "#3d1838"));  // darker than the ink: it stands on the bar's lilac
    Add(undo, std::move(count));
    Add(bar, std::move(undo));
  }
  return bar;
}

// ---- Photo, share, face panel ---------------------------------------------------------------

// Where the look sits in the frame: the photo puts it at (66.9, 22.1) in the holder, turned by
// -3.33 degrees and scaled by 0.5407434; the holder undoes that, so the face shows upright,
// centred on the card at `pixelsPerUnit`.
Json LipsHolder(double cardX, double cardY, double pixelsPerUnit) {
  constexpr double kLipsX = 66.9, kLipsY = 22.1, kTilt = -3.33, kScale = 0.5407434,
                   kPi = 3.14159265358979323846;
  const double rotation = -kTilt, scale = pixelsPerUnit / kScale;
  const double r = rotation * kPi / 180;
  Json holder = Node("LipsHolder");
  holder["position"] = {cardX - scale * (kLipsX * std::cos(r) - kLipsY * std::sin(r)),
                        cardY - scale * (kLipsX * std::sin(r) + kLipsY * std::cos(r))};
  holder["rotation"] = rotation;
  holder["scale"] = {scale, scale, 1};
  return holder;
}

Json PhotoFrame() {
  // 0 shade, 1 the card, 2 the holder the look moves into, 3 the caption over it, and the sparkles.
  Json frame = Node("PhotoFrame");
  frame["active"] = false;
  With(frame, {{"type", "StretchToParent"}});
  Json shade = Node("Shade");
  With(shade, {{"type", "StretchToParent"}});
  With(shade, Tinted("#2a1a2ab0", true));
  With(shade, {{"type", "BlurEffect"}, {"enabled", false}});
  Add(frame, std::move(shade));
  Json card = Node("Card");
  Size(Place(card, 0, 75), 420, 740);  // room for the caption inside its border
  With(card, ImageC("ui/panel", false));
  Add(frame, std::move(card));
  Add(frame, LipsHolder(0, 100, 36));  // the whole portrait (16.8 units tall) fits the card
  Json caption = Node("Caption");
  Size(Place(caption, 0, -250), 380, 50);
  With(caption, Label("My Free Style look", 28, "#b03a6e"));
  Add(frame, std::move(caption));
  Json sparkles = Node("Sparkles");
  const double spots[][3] = {{-200, 400, 70}, {210, 330, 56}, {-215, -150, 50}, {200, -200, 64}};
  for (const auto& s : spots) {
    Json spark = Node("Sparkle");
    Size(Place(spark, s[0], s[1]), s[2], s[2]);
    With(spark, ImageC("fx/sparkle", false));
    Add(sparkles, std::move(spark));
  }
  Add(frame, std::move(sparkles));
  return frame;
}

Json SharePanel() {
  // The panel's pictures for the photo: entries 0 and 1 stay off in free style, entry 2 (the
  // panel itself) comes back when the frame shows.
  const std::string panel = "/Canvas/Bottom/SharePanel";
  Json share = Node("SharePanel");
  share["active"] = false;
  Size(Place(share, 0, 170), 640, 150);
  With(share, ImageC("ui/topbar", false));
  Json ribbon = Node("Ribbon");
  Size(Place(ribbon, 0, 95), 300, 56);
  With(ribbon, ImageC("ui/button_yellow", false));
  Add(share, std::move(ribbon));
  Json cross = Node("cross");
  Size(Place(cross, 270, 60), 64, 64);
  With(cross, ImageC("ui/icon_close", false));
  Add(share, std::move(cross));
  Json button = Node("Share");
  Size(Place(button, -180, 0), 110, 110);
  With(button, ImageC("ui/icon_share", true));
  With(button, ButtonWith(Json::array({H(".", "MainShare", "FreeShareClick")})));
  With(button, Click());
  With(button, {{"type", "MainShare"},
                {"freeShare", true},
                {"gm", Json::array({panel})},
                {"otherButtons1", Json::array({panel + "/Ribbon", panel + "/cross", panel})},
                {"camera", "/Canvas/Top/Camera"}});
  Add(share, std::move(button));
  Json thanks = Node("no-thankx");
  Size(Place(thanks, 80, 0), 260, 100);
  With(thanks, ImageC("ui/button_pink", true));
  With(thanks, ButtonWith(Json::array({H(panel + "/Share", "MainShare", "FreeHandNoThanks")})));
  With(thanks, Click());
  Json text = Node("Text");
  Size(text, 260, 100);
  With(text, Label("No thanks", 32));
  Add(thanks, std::move(text));
  Add(share, std::move(thanks));
  return share;
}

Json CameraButton() {
  Json camera = Node("Camera");
  Size(Place(camera, 290, -220), 110, 110);
  With(camera, ImageC("ui/icon_camera", true));
  With(camera, Click());
  // The photo is of the whole face, whatever closer look the player had.
  With(camera,
       ButtonWith(Json::array({H("/Main Camera", "FaceZoom", "WholeFace"), H(".", "CameraClick", "Photo")})));
  With(camera, {{"type", "CameraClick"},
                {"freeHand", true},
                {"share", "/Canvas/Bottom/SharePanel"},
                {"lips", "/Look"},
                {"look", Json::array({"/Look"})},  // the face with everything on it, and nothing else
                {"ShowImage", "/Canvas/PhotoFrame"},
                {"bars", "/Canvas/Bars"},
                {"endParticles", "/Canvas/PhotoFrame/Sparkles"},
                {"bg", "/Canvas/PhotoFrame/Shade"}});
  return camera;
}

Json ScreenCanvas(const std::string& name, int sortingOrder) {
  Json canvas = Node(name);
  Size(canvas, 720, 1280);
  With(canvas, {{"type", "Canvas"}, {"sortingOrder", sortingOrder}});
  // The whole reference layout fits any screen; the edge holders carry the bars to the edges.
  With(canvas,
       {{"type", "CanvasScaler"}, {"referenceResolution", {720, 1280}}, {"screenMatchMode", "Expand"}});
  return canvas;
}

// A holder stretched over its parent, its pivot on the top or the bottom edge: what it holds keeps
// to that edge of the screen, whatever its shape.
Json Edge(const std::string& name, bool top) {
  Json edge = Node(name);
  edge["pivot"] = {0.5, top ? 1 : 0};
  With(edge, {{"type", "StretchToParent"}});
  return edge;
}

Json MainCanvas(const Palette& palette) {
  Json canvas = ScreenCanvas("Canvas", 0);
  Json bars = Node("Bars");
  With(bars, {{"type", "StretchToParent"}});
  Json barsTop = Edge("Top", true);
  Add(barsTop, TopBar());
  Add(bars, std::move(barsTop));
  Json barsBottom = Edge("Bottom", false);
  Add(barsBottom, Tools(palette));
  Add(barsBottom, HandHint());
  Add(bars, std::move(barsBottom));
  Add(canvas, std::move(bars));
  Json top = Edge("Top", true);
  Add(top, CameraButton());
  Add(canvas, std::move(top));
  Add(canvas, PhotoFrame());
  Json bottom = Edge("Bottom", false);
  Add(bottom, SharePanel());
  Json strip = Node("BlackPatii");
  Size(Place(strip, 0, 30), 720, 60);
  With(strip, Tinted("#00000000"));
  Add(bottom, std::move(strip));
  Add(canvas, std::move(bottom));
  // The coin-sale dialogs of the items sold for coins.
  Json sale = Node("CoinSale");
  Size(sale, 720, 1280);
  // The whole screen on every shape, so a dialog's shade covers the bars too.
  With(sale, {{"type", "StretchToParent"}});
  for (Json& dialog : SaleDialogs()) Add(sale, std::move(dialog));
  SaleDialogs() = Json::array();
  Add(canvas, std::move(sale));
  return canvas;
}

Json FaceCanvas() {
  // Choosing a face closes the panel (its whole canvas) and, through the tick, repaints the face.
  Json canvas = ScreenCanvas("FaceCanvas", 40);
  canvas["active"] = false;
  Json shade = Node("Shade");
  With(shade, {{"type", "StretchToParent"}});
  With(shade, Tinted("#2a1a2a90", true));
  With(shade, {{"type", "CloseOnBackdrop"}});  // a tap beside the window closes the panel
  Add(canvas, std::move(shade));
  Json window = Node("Window");
  Size(window, 660, 780);
  With(window, ImageC("ui/dialog", true));
  With(window, {{"type", "BackKeyButton"}});  // the back key closes the panel as the shade does
  Json title = Node("Title");
  Size(Place(title, 0, 330), 560, 70);
  With(title, Label("Choose a face", 40));
  Add(window, std::move(title));
  Json faces = Node("Faces");
  Size(Place(faces, 0, -30), 640, 640);
  With(faces, {{"type", "FacePanel"}, {"tick", "/FaceCanvas/Tick"}});
  for (int i = 0; i < 8; ++i) {
    Json face = Node("Face" + std::to_string(i + 1));
    Size(Place(face, -225 + 150 * (i % 4), 140 - 280 * (i / 4)), 140, 250);
    Json picture = ImageC("bg/Faces/" + std::to_string(i + 1), true);
    picture["preserveAspect"] = true;
    With(face, std::move(picture));
    With(face, ButtonWith(Json::array({H("..", "FacePanel", "FaceSelect")})));
    With(face, Click());
    Json lock = Node("Lock");
    Size(Place(lock, 45, -95), 36, 36);
    With(lock, ImageC("ui/icon_lock", false));
    Add(face, std::move(lock));
    Add(faces, std::move(face));
  }
  Add(window, std::move(faces));
  // The tick on the chosen face; free style shows the first face until one is chosen.
  Json chosen = Node("Chosen");
  Size(chosen, 56, 56);
  With(chosen, ImageC("ui/icon_check", false));
  With(chosen, {{"type", "ChosenFaceMark"}, {"faces", "../Faces"}, {"unchosen", "1"}});
  Add(window, std::move(chosen));
  Add(canvas, std::move(window));
  Json tick = Node("Tick");
  With(tick, {{"type", "Play"}, {"bg", "/Look/Face"}, {"Privacy1", "/Look/Painters/BareLips"}});
  With(tick, ButtonWith(Json::array({H(".", "Play", "FaceSelectFreeScene")})));
  Add(canvas, std::move(tick));
  return canvas;
}

// The loading overlay every scene the player reaches has (it keeps the cover up when home asked for
// it and calls the scene-start ad), the one the other scenes carry.
Json LoadingOverlay() { return {{"template", "ui/loading overlay"}}; }

std::vector<std::string> Names(const nlohmann::json& list, const char* key) {
  std::vector<std::string> out;
  for (const auto& item : list) out.push_back(item.at(key).get<std::string>());
  return out;
}

}  // namespace

Palette ReadPalette(const nlohmann::json& table) {
  Palette p;
  p.plain = Names(table.at("simple"), "name");
  p.glitter = Names(table.at("glitter"), "name");
  p.patterns = Names(table.at("patterns"), "name");
  p.blush = Names(table.at("blush"), "name");
  p.shadows = Names(table.at("shadows"), "name");
  p.stickers = Names(table.at("stickers"), "picture");
  p.diamonds = Names(table.at("diamonds"), "picture");
  for (const char* family : {"simple", "glitter", "blush", "shadows"})
    for (const auto& item : table.at(family))
      if (item.contains("label"))
        p.labels[item.at("name").get<std::string>()] = item.at("label").get<std::string>();
  return p;
}

bool PaletteIsComplete(const Palette& p, std::string* error) {
  const std::pair<const char*, std::pair<size_t, size_t>> wants[] = {
      {"colours", {p.plain.size(), 12}},     {"glitters", {p.glitter.size(), 8}},
      {"patterns", {p.patterns.size(), 8}},  {"stickers", {p.stickers.size(), 10}},
      {"diamonds", {p.diamonds.size(), 8}},  {"blushes", {p.blush.size(), 3}},
      {"eye shadows", {p.shadows.size(), 3}}};
  for (const auto& [what, counts] : wants) {
    if (counts.first < counts.second) {
      *error = std::string("the palette table has ") + std::to_string(counts.first) + " " + what +
               ", the board needs " + std::to_string(counts.second);
      return false;
    }
  }
  return true;
}

// The left-handed layout: the brushes rest right of the face, the chosen colour, the camera and
// the charm swap sides, and the lips modes run from the right with Clear on the left (the tabs
// keep their order, which the hint hand sweeps). First in the scene, so the layout is mirrored
// before anything is placed from it.
Json LeftHanded() {
  Json nodes = Json::array({kColorBrush, kBlushBrush, kShadowBrush, kSwatch, "/Canvas/Top/Camera",
                            "/Look/Painters/Decorations/Charm"});
  for (const char* mode : {"Colour", "Glitter", "Pattern", "Clear"})
    nodes.push_back(std::string(kPanels) + "/LipsPanel/Modes/" + mode);
  Json layout = Node("LeftHanded");
  With(layout, {{"type", "LeftHandLayout"},
                {"nodes", std::move(nodes)},
                {"painters", Json::array({kBlush, kEyeShadow, kLipsColour, kLipsPattern})}});
  return layout;
}

std::vector<ShopEntry> LockedItems(const Palette& palette) {
  std::vector<ShopEntry> entries;
  const std::pair<const char*, std::vector<Item>> rows[] = {
      {"Lip colour", LipColours(palette)}, {"Glitter", Glitters(palette)}, {"Pattern", Patterns(palette)},
      {"Blush", Blushes(palette)},         {"Shadow", Shadows(palette)},   {"Sticker", Stickers(palette)},
      {"Diamond", Diamonds(palette)}};
  for (const auto& [kind, items] : rows)
    for (const Item& item : items)
      if (item.locked) entries.push_back({kind, item.name, item.path, item.picture, item.shopPrice});
  return entries;
}

Json FreeStyleScene(const Palette& palette, Json dialogs) {
  Json scene;
  scene["nodes"].push_back(LeftHanded());
  Json camera = Node("Main Camera");
  camera["position"] = {0, 0, -10};
  // The world's 7.2 units across always show; a taller screen sees more of the portrait.
  With(camera, {{"type", "Camera"}, {"backgroundColor", "#fbe3ecff"}, {"minHalfWidth", 3.6}});
  // Two fingers (or the wheel, or the right button) take a closer look; a double tap goes back.
  With(camera, {{"type", "FaceZoom"},
                {"brushes", Json::array({kColorBrush, kBlushBrush, kShadowBrush})},
                {"bars", "/Canvas/Bars"}});
  scene["nodes"].push_back(std::move(camera));
  scene["nodes"].push_back(Look(palette));
  scene["nodes"].push_back(Brushes());
  scene["nodes"].push_back(Swatch());
  scene["nodes"].push_back(FingerGlow());
  scene["nodes"].push_back(Sounds());
  scene["nodes"].push_back(MusicNode("music/free"));
  scene["nodes"].push_back(PressNode());
  scene["nodes"].push_back(Prefabs());
  scene["nodes"].push_back(MainCanvas(palette));
  scene["nodes"].push_back(FaceCanvas());
  scene["nodes"].push_back(std::move(dialogs));
  scene["nodes"].push_back(LoadingOverlay());
  return scene;
}

}  // namespace freegen
