#include "tools/palette.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_video_ad_caller.h"
#include "paint/color_appear.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/pref_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/resources.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"
#include "tools/stickers.h"

namespace lip {

namespace {

constexpr const char* kPlainPrefix = "GamePlay/nail paints/simple/";
constexpr const char* kGlitterPrefix = "GamePlay/nail paints/Glitter/";

// Where a sticker appears in its container, and its size there.
constexpr Vec3 kStickerStart{0, 89, 0};
constexpr Vec3 kStickerScale{100, 100, 100};

void MakePressable(Node* n, bool pressable) {
  if (!n) return;
  if (Button* b = n->GetComponent<Button>()) b->interactable = pressable;
}

// Reaches direct children only; a child without a Button is passed over.
void ChildrenPressable(Node* parent) {
  if (!parent) return;
  for (const auto& child : parent->children()) MakePressable(child.get(), true);
}

ColorAppear* PainterOn(Node* n) { return n ? n->GetComponent<ColorAppear>() : nullptr; }

// Accepts null and nodes without a painter, so the result of a child lookup can be passed straight
// in.
void SetPainterEnabled(Node* n, bool enabled) {
  if (ColorAppear* p = PainterOn(n)) p->SetEnabled(enabled);
}

void ShowBrush(ColorAppear* painter, bool shown) {
  if (painter)
    if (Node* brush = painter->burshDrag.get()) brush->SetActive(shown);
}

// Null when the node, its Image or the picture is missing; callers assign the result as it comes,
// which then clears the target's sprite.
std::shared_ptr<Sprite> ImageSprite(Node* n) {
  Image* image = n ? n->GetComponent<Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

}  // namespace

void UiButtonClicks::Describe(TypeBuilder<UiButtonClicks>& t) {
  t.Field("isLock", &UiButtonClicks::isLock)
      .Field("PathAllow", &UiButtonClicks::PathAllow)
      .Field("Parent", &UiButtonClicks::Parent)
      .Field("texture", &UiButtonClicks::texture)
      .Field("path", &UiButtonClicks::path)
      .Field("path1", &UiButtonClicks::path1)
      .Field("commonObject", &UiButtonClicks::commonObject)
      .Field("AppearScript", &UiButtonClicks::AppearScript)
      .Field("ExternalSound", &UiButtonClicks::ExternalSound);
  t.Op("ColorSelection", &UiButtonClicks::ColorSelection)
      .Op("TextureSelect", &UiButtonClicks::TextureSelect)
      .Op("DiamondSticker", &UiButtonClicks::DiamondSticker)
      .Op("ColorSelection1", &UiButtonClicks::ColorSelection1)
      .Op("TextureSelect1", &UiButtonClicks::TextureSelect1)
      .Op("DiamondSticker1", &UiButtonClicks::DiamondSticker1)
      .Op("StickerEnableScript", &UiButtonClicks::StickerEnableScript)
      .Op("DecoDisAble", &UiButtonClicks::DecoDisAble)
      .Op("FreeMainBar", &UiButtonClicks::FreeMainBar)
      .Op("EnableScript", &UiButtonClicks::EnableScript)
      .Op("Undo", &UiButtonClicks::Undo)
      .Op("NullWork", &UiButtonClicks::NullWork)
      .Op("TextureNull", &UiButtonClicks::TextureNull);
}
LIP_COMPONENT(UiButtonClicks);

// The two parts are joined without a separator, so path must bring its own slash: "Items/" and a
// node named "3" give "Items/3". Renaming the node or changing path loses the player's saved
// unlock.
std::string UiButtonClicks::unlockKey() const { return path + node()->name(); }

// Start-up: an item that resolves its lock here is open, and shows its picture from the resources.
void UiButtonClicks::OnFirstRun() {
  // Without PathAllow, isLock stays as the scene set it. An item opened earlier loses only its
  // icon (child 0) here; its presses still pass through the key check in GuardedPress.
  if (!PathAllow) {
    // A locked item the player opened in an earlier session shows no lock any more.
    if (isLock && GetPrefs().GetInt(unlockKey()) == 1 && node()->childCount() > 0)
      node()->child(0)->SetActive(false);
    return;
  }
  if (Node* lockIcon = node()->childCount() > 0 ? node()->child(0) : nullptr) lockIcon->SetActive(false);
  isLock = false;
  // The resource path is the same string as the unlock key, so a node's name selects its picture
  // too.
  std::shared_ptr<Sprite> picture = GetResources().LoadSprite(path + node()->name());
  // With texture set, the picture sits on child 1, behind the lock icon at child 0; TextureSelect1
  // reads it back from that child. Otherwise the button node itself shows it.
  Node* shown = texture ? (node()->childCount() > 1 ? node()->child(1) : nullptr) : node();
  if (Image* image = shown ? shown->GetComponent<Image>() : nullptr) image->sprite = picture;
}

// A palette row made visible offers all of its items again.
void UiButtonClicks::OnActivate() {
  if (Parent) ChildrenPressable(node());
}

// Guarded press --------------------------------------------------------------------------------

void UiButtonClicks::ColorSelection() {
  GuardedPress(&UiButtonClicks::ColorSelection1, Order::kApplyThenSound);
}
void UiButtonClicks::TextureSelect() {
  GuardedPress(&UiButtonClicks::TextureSelect1, Order::kSoundThenApply);
}
void UiButtonClicks::DiamondSticker() {
  GuardedPress(&UiButtonClicks::DiamondSticker1, Order::kSoundThenApply);
}

// Runs apply on this item together with its click sound, in the sequence order asks for. Only the
// branch for open items requests a timed ad.
void UiButtonClicks::GuardedPress(void (UiButtonClicks::*apply)(), Order order) {
  auto applyAndSound = [&] {
    if (order == Order::kSoundThenApply) AppController::soundCheck(node());
    (this->*apply)();
    if (order == Order::kApplyThenSound) AppController::soundCheck(node());
  };
  // 1. An open item, with a timed ad on every press.
  if (!isLock) {
    // Taken before the press runs, in case applying it removes this component; the ad is then not
    // requested.
    Handle<UiButtonClicks> self = this;
    applyAndSound();
    if (self) AdsManager::RequestTimedAd();
    return;
  }
  // 2. A locked item its player has already opened.
  if (GetPrefs().GetInt(unlockKey()) == 1) {
    applyAndSound();
    return;
  }
  // 3. Still locked: the rewarded video opens it (the key and the lock icon), and the next press
  // takes the branch above.
  AppController::myPath = path;
  // Path and name are stored separately, before the video starts; joined, they form unlockKey().
  // The next press on a locked item overwrites both.
  AppController::myName = node()->name();
  if (RewardedVideoAdCaller* video = GetComponent<RewardedVideoAdCaller>())
    video->WatchRewardedVideo();
  else
    LogInfo("palette item \"{}\" is locked and offers no video (an item sold for coins opens its sale)",
            node()->Path());
}

// Selection within a group --------------------------------------------------------------------------

void UiButtonClicks::SiblingsPressable() const { ChildrenPressable(node()->parent()); }
void UiButtonClicks::SetPressable(bool pressable) const { MakePressable(node(), pressable); }

ColorAppear* UiButtonClicks::commonPainter() const { return PainterOn(commonObject.get()); }

// Gives null when commonObject is unset, has no parent, or has too few siblings: index 5 needs a
// parent with at least six children.
Node* UiButtonClicks::besideCommon(size_t index) const {
  Node* common = commonObject.get();
  Node* parent = common ? common->parent() : nullptr;
  return parent && parent->childCount() > index ? parent->child(index) : nullptr;
}

// Stickers live one level below the holder, in its first child.
Node* UiButtonClicks::stickerContainer() const {
  Node* holder = besideCommon(5);
  return holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
}

// Apply a colour -----------------------------------------------------------------------------------

void UiButtonClicks::ColorSelection1() {
  // Must come before SetPressable(false): the walk covers this button too, so the reverse order
  // would enable it again. The two early returns below leave it pressable, so the press can be
  // repeated.
  SiblingsPressable();
  // The handles change roles between operations. Here AppearScript carries the painter and
  // commonObject only displays the swatch; in TextureSelect1 commonObject carries the painter, and
  // in DiamondSticker1 AppearScript is the template to copy.
  Node* target = AppearScript.get();
  ColorAppear* painter = PainterOn(target);
  if (!painter) {
    LogWarning("colour \"{}\": no painter to colour", node()->Path());
    return;
  }
  // StickerEnableScript and EnableScript can leave a painter disabled, and EnableScript hides its
  // brush as well, so a colour press switches both back on.
  ShowBrush(painter, true);
  if (SpriteRenderer* r = target->GetComponent<SpriteRenderer>()) r->SetEnabled(true);
  painter->SetEnabled(true);
  Node* shown = commonObject.get();
  if (!shown) {
    LogWarning("colour \"{}\": nothing to show the swatch on", node()->Path());
    return;
  }
  const std::shared_ptr<Sprite> swatch = ImageSprite(node());
  if (SpriteRenderer* r = shown->GetComponent<SpriteRenderer>()) r->sprite = swatch;
  if (Node* tip = shown->childCount() > 0 ? shown->child(0) : nullptr)
    if (SpriteRenderer* r = tip->GetComponent<SpriteRenderer>()) r->sprite = swatch;
  SetPressable(false);
  // Only the exact value "simple" picks the plain folder. A node named "4" then loads
  // "GamePlay/nail paints/simple/4"; with any other path1 it loads "GamePlay/nail
  // paints/Glitter/4".
  const bool plain = path1 == "simple";
  if (plain) ColorAppear::ca = painter;
  std::shared_ptr<Texture> colour =
      GetResources().LoadTexture(std::string(plain ? kPlainPrefix : kGlitterPrefix) + node()->name());
  // A plain colour has just made its own painter current. A glitter does not, so it goes to
  // whichever painter was current before, and is refused with a warning if there is none.
  ColorAppear* current = ColorAppear::ca.get();
  if (!colour || !current) {
    LogWarning("colour \"{}\": {}", node()->name(), !colour ? "no colour picture" : "no current painter");
    return;
  }
  current->glitter = colour;
  current->changeTexture();
}

// Apply a texture ----------------------------------------------------------------------------------

void UiButtonClicks::TextureSelect1() {
  SiblingsPressable();
  SetPressable(false);
  Node* common = commonObject.get();
  ColorAppear* painter = commonPainter();
  if (!painter) {
    LogWarning("pattern \"{}\": no painter for it", node()->Path());
    return;
  }
  ShowBrush(painter, true);
  // Child 3 beside commonObject can hold another painter, which is switched off as the pattern's
  // painter takes over.
  SetPainterEnabled(besideCommon(3), false);
  Node* picture = node()->childCount() > 1 ? node()->child(1) : nullptr;
  // The painter was found on commonObject, so common cannot be null past the check above.
  if (SpriteRenderer* r = common->GetComponent<SpriteRenderer>()) r->sprite = ImageSprite(picture);
  // Asked before SetActive, so it tells whether the node was showing before this press; a hidden
  // node gets no CreateDummyTexture call here. Swapping the two lines would change that.
  if (common->activeInHierarchy()) painter->CreateDummyTexture();
  common->SetActive(true);
  painter->isTexture = true;
}

// Create a sticker ---------------------------------------------------------------------------------

void UiButtonClicks::DiamondSticker1() {
  // Painters go off and older stickers lose their frames before the copy exists. The new sticker
  // selects itself shortly afterwards, in Deco::InitializeDeco.
  StickerEnableScript();
  DecoDisAble();
  Node* original = AppearScript.get();
  Node* container = stickerContainer();
  if (!original || !container) {
    LogWarning("sticker \"{}\": no {}", node()->Path(), !original ? "template" : "sticker container");
    return;
  }
  Node* copy = Engine::Current().Instantiate(*original);
  copy->set_name(original->name() + " " + node()->name());  // "Sticker 3": which button made it
  if (Deco* deco = copy->GetComponent<Deco>()) deco->CommonSound = ExternalSound;
  const std::shared_ptr<Sprite> picture = ImageSprite(node());
  if (Image* image = copy->GetComponent<Image>()) image->sprite = picture;
  SpriteRenderer* r = copy->GetComponent<SpriteRenderer>();
  if (r) r->sprite = picture;
  // The first sticker of a program run is drawn at 14 and the second at 15, so a newer one lies
  // over an older one. The counter moves on even if the copy has no renderer.
  if (r) r->sortingOrder = sortId;
  ++sortId;
  copy->SetParent(container);
  // Set after SetParent, so that position and scale are measured inside the container.
  copy->SetLocalPosition(kStickerStart);
  copy->SetLocalScale(kStickerScale);
}

// Sticker mode and leaving it ------------------------------------------------------------------------

void UiButtonClicks::StickerEnableScript() {
  // Only switches painters off; within this class, ColorSelection1 and EnableScript are what
  // switch them on.
  LogDebug("{} : StickerEnableScript", node()->name());
  if (ColorAppear* p = commonPainter()) p->SetEnabled(false);
  SetPainterEnabled(besideCommon(3), false);
}

void UiButtonClicks::DecoDisAble() {
  Node* container = stickerContainer();
  if (!container) return;
  // A deselection may not change the children, but a copy keeps the walk safe either way.
  std::vector<Handle<Node>> stickers;
  for (const auto& child : container->children()) stickers.emplace_back(child.get());
  for (const Handle<Node>& s : stickers)
    if (Node* n = s.get())
      if (Deco* deco = n->GetComponent<Deco>()) deco->DeselectDeco();
}

// Panels and painters ------------------------------------------------------------------------------

void UiButtonClicks::FreeMainBar(Node* parent) {
  // Opening comes before closing, so if commonObject and parent are the same node it ends up
  // hidden. The tab then becomes its group's current choice.
  if (Node* shown = commonObject.get()) shown->SetActive(true);
  if (parent) parent->SetActive(false);
  SiblingsPressable();
  SetPressable(false);
  AdsManager::RequestTimedAd();
}

// The argument is a choice and not a child index: 2 enables the painter on child 4 beside
// AppearScript, any other value the one on child 3. The old painter's brush is hidden, but the new
// one's is not shown here; that happens with a colour or pattern press.
void UiButtonClicks::EnableScript(int child) {
  LogDebug("{}", child == 2 ? "if" : "else");
  Node* from = AppearScript.get();
  ColorAppear* painter = PainterOn(from);
  if (!painter) {
    LogWarning("painter switch \"{}\": no painter to switch from", node()->Path());
    return;
  }
  painter->SetEnabled(false);
  ShowBrush(painter, false);
  Node* parent = from->parent();
  const size_t index = child == 2 ? 4 : 3;
  SetPainterEnabled(parent && parent->childCount() > index ? parent->child(index) : nullptr, true);
}

void UiButtonClicks::Undo() {
  if (ColorAppear* p = commonPainter()) p->Undo();
}

void UiButtonClicks::NullWork() {
  if (ColorAppear* p = commonPainter()) p->NullWork();
}

void UiButtonClicks::TextureNull() {
  // Starts from the grandparent, so the parent node and its siblings become pressable, not the
  // buttons next to this one.
  Node* parent = node()->parent();
  ChildrenPressable(parent ? parent->parent() : nullptr);
  if (Node* common = commonObject.get())
    if (SpriteRenderer* r = common->GetComponent<SpriteRenderer>()) r->sprite = nullptr;
}

// Automatic first choice -----------------------------------------------------------------------------

LIP_COMPONENT(ToolAutoCallFirstTime);

// The game's own first choice is not a press of the player's: it makes no click.
void ToolAutoCallFirstTime::OnCreate() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  struct Quiet {
    bool sound = AppController::isSound;
    Quiet() { AppController::isSound = false; }
    ~Quiet() { AppController::isSound = sound; }
  } quiet;
  button->Click();
}

// The lips modes' memory -------------------------------------------------------------------------

LIP_COMPONENT(LipsModeMemory);

void LipsModeMemory::Describe(TypeBuilder<LipsModeMemory>& t) {
  t.Field("last", &LipsModeMemory::last)
      .Op("Remember", &LipsModeMemory::Remember)
      .Op("Restore", &LipsModeMemory::Restore);
}

void LipsModeMemory::Remember(Node* mode) { last = mode; }

// last is a handle, so a mode button destroyed in the meantime reads as null and only a warning
// follows.
void LipsModeMemory::Restore() {
  Node* mode = last.get();
  if (Button* button = mode ? mode->GetComponent<Button>() : nullptr)
    button->Click();
  else
    LogWarning("lips modes \"{}\": no mode button to bring back", node()->Path());
}

}  // namespace lip
