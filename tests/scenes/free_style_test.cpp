// Free style on the game's own content, played through the finger: the three painters and their
// tabs, undo and clear, patterns, locked colours, stickers, the face button and the photo.
#include "content_scene.h"

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "ads/local_ad_kit.h"
#include "paint/color_appear.h"
#include "paint/skin_cover.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/ad_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/pref_keys.h"
#include "tools/palette.h"
#include "tools/stickers.h"

namespace lip::test {
namespace {

constexpr const char* kTabs = "Canvas/Bars/Bottom/Tools/TabBar/Tabs/";
constexpr const char* kPanels = "Canvas/Bars/Bottom/Tools/Panels/";
constexpr const char* kStickers = "Look/Painters/Decorations/Stickers";

// World units to pixels of the 720 x 1280 reference screen.
Vec2 Pixel(Vec2 world) { return {360 + world.x * 100, 640 + world.y * 100}; }

class FreeStyle : public ContentScene {
 protected:
  void SetUp() override {
    ContentScene::SetUp();
    Load("06 FreeHand");
    Wait(3.0f);  // the hint hand sweeps the tool bar, then the tabs take presses
  }

  ColorAppear* Painter(const std::string& name) {
    return Find("Look/Painters/" + name)->GetComponent<ColorAppear>();
  }
  std::string UndoCount() { return Find("Canvas/Bars/Top/TopBar/Undo/Count")->GetComponent<Text>()->text; }

  // Picks up the brush and sweeps the points (world, where the brush is to paint) in turn.
  void Paint(const std::string& brush, std::initializer_list<Vec2> at) {
    Node* b = Find("Brushes/" + brush);
    DownAt(Pixel(b->position().xy()));
    for (Vec2 p : at) MoveTo(Pixel({p.x, p.y - 1.2f}), 12);  // the brush rides 1.2 above the finger
    Up();
    Wait(0.7f);
  }
  void PaintLips() { Paint("ColorBrush", {{-1.2f, -1.7f}, {1.2f, -1.7f}, {-1.0f, -1.3f}, {1.0f, -1.3f}}); }

  static int Opaque(const ColorAppear* p, int atLeast = 255) {
    int n = 0;
    for (Rgba8 t : p->maskedSpriteTexture()->texels()) n += t.a >= atLeast;
    return n;
  }
  int Stickers() { return static_cast<int>(Find(kStickers)->childCount()); }
  bool Shown(const std::string& path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
};

TEST_F(FreeStyle, TheToolBarHintShowsOnFirstUseOnlyAndTheTabsWorkEitherWay) {
  // First visit (the fixture waited the hint out): the hand has gone, the key is stored and the
  // hint ended without asking for the matching mode's finger.
  EXPECT_FALSE(Find("Canvas/Bars/Bottom/HandHint")->activeSelf());
  EXPECT_EQ(GetPrefs().GetInt(keys::kFreeHandHint), 1);
  EXPECT_FALSE(log.Contains("no finger"));
  Tap(std::string(kTabs) + "BlushTab");
  EXPECT_TRUE(Find(std::string(kPanels) + "BlushPanel")->activeSelf());

  // A returning player: no hand, and the tabs take presses at once.
  Load("06 FreeHand");
  Wait(0.2f);  // the tabs light up (and take touches) a tenth of a second in
  EXPECT_FALSE(Find("Canvas/Bars/Bottom/HandHint")->activeSelf());
  for (const char* tab : {"LipsTab", "BlushTab", "EyesTab", "StickerTab", "DiamondTab"})
    EXPECT_TRUE(Find(std::string(kTabs) + tab)->GetComponent<Button>()->interactable) << tab;
  Tap(std::string(kTabs) + "EyesTab");
  EXPECT_TRUE(Find(std::string(kPanels) + "EyesPanel")->activeSelf());
  EXPECT_FALSE(Find(std::string(kPanels) + "BlushPanel")->activeSelf());
  EXPECT_FALSE(log.Contains("no finger"));
}

// The chosen swatch, tab and lips mode cannot be pressed again, and show it as chosen (lifted in a
// ring, in full colours), never greyed out as an unavailable button is.
TEST_F(FreeStyle, TheChosenSwatchTabAndModeLookChosenNotGreyed) {
  const auto chosen = [&](const std::string& path) {
    Node* n = Find(path);
    Image* image = n->GetComponent<Image>();
    const bool full = image->stateTint.r == 1 && image->stateTint.a == 1;
    return !n->GetComponent<Button>()->interactable && image->stateSelected && full &&
           image->stateRing != nullptr;
  };
  const std::string colours = std::string(kPanels) + "LipsPanel/Colours/";
  const std::string modes = std::string(kPanels) + "LipsPanel/Modes/";
  EXPECT_TRUE(chosen(modes + "Colour")) << "the mode free style starts in";
  EXPECT_FALSE(chosen(modes + "Glitter"));
  Tap(colours + "rose");
  EXPECT_TRUE(chosen(colours + "rose"));
  for (const char* other : {"cherry", "coral"}) {
    EXPECT_FALSE(chosen(colours + other)) << other;
    EXPECT_FALSE(Find(colours + other)->GetComponent<Image>()->stateSelected) << other;
  }
  Tap(colours + "coral");
  EXPECT_TRUE(chosen(colours + "coral"));
  EXPECT_FALSE(chosen(colours + "rose")) << "one chosen at a time";
  Tap(modes + "Glitter");
  EXPECT_TRUE(chosen(modes + "Glitter"));
  EXPECT_FALSE(chosen(modes + "Colour"));
  Tap(std::string(kTabs) + "BlushTab");
  EXPECT_TRUE(chosen(std::string(kTabs) + "BlushTab"));
  EXPECT_FALSE(chosen(std::string(kTabs) + "LipsTab"));

  // While the tool bar waits for its hint, no tab can be pressed and none looks chosen.
  GetPrefs().DeleteKey(keys::kFreeHandHint);
  Load("06 FreeHand");
  Wait(0.2f);
  for (const char* tab : {"LipsTab", "BlushTab", "EyesTab"}) {
    Image* image = Find(std::string(kTabs) + tab)->GetComponent<Image>();
    EXPECT_FALSE(image->stateSelected) << tab;
    EXPECT_LT(image->stateTint.a, 1) << tab << " is drawn waiting";
  }
}

TEST_F(FreeStyle, LipsPaintUnderTheBrushStayOnTheLipsAndUndoWalksBack) {
  ColorAppear* lips = Painter("LipsColour");
  ASSERT_TRUE(lips->enabled());
  EXPECT_EQ(UndoCount(), "0");
  // Undo and clear on an empty board change nothing.
  Tap("Canvas/Bars/Top/TopBar/Undo");
  Tap(std::string(kPanels) + "LipsPanel/Modes/Clear");
  EXPECT_EQ(Opaque(lips, 1), 0);
  EXPECT_EQ(UndoCount(), "0");

  PaintLips();
  const int once = Opaque(lips);
  EXPECT_GT(once, 3000);
  EXPECT_EQ(UndoCount(), "1");
  // Paint spilt over the lips' rectangle is laid under the skin again: the cover is opaque
  // wherever the lips are not, and clear inside them.
  const Texture& cover =
      *Find("Look/Painters/LipsColour/Cover")->GetComponent<SpriteRenderer>()->sprite->texture;
  EXPECT_EQ(cover.GetPixel32(4, 4).a, 255) << "a corner of the rectangle is skin";
  EXPECT_EQ(cover.GetPixel32(180, 130).a, 0) << "the middle of the lower lip is paint";

  // A new colour keeps what is painted and lays the new one on top.
  const Rgba8 before = lips->maskedSpriteTexture()->GetPixel32(180, 60);
  Tap(std::string(kPanels) + "LipsPanel/Colours/coral");
  ASSERT_NE(lips->glitter, nullptr);
  EXPECT_EQ(lips->glitter->name(), "coral");
  EXPECT_EQ(lips->maskedSpriteTexture()->GetPixel32(180, 60), before);
  Paint("ColorBrush", {{-0.6f, -1.9f}, {0.6f, -1.9f}});
  EXPECT_EQ(UndoCount(), "2");

  Tap("Canvas/Bars/Top/TopBar/Undo");
  EXPECT_EQ(UndoCount(), "1");
  EXPECT_EQ(Opaque(lips), once);
  Tap("Canvas/Bars/Top/TopBar/Undo");
  EXPECT_EQ(Opaque(lips, 1), 0);
  Tap("Canvas/Bars/Top/TopBar/Undo");
  EXPECT_EQ(UndoCount(), "0") << "the first snapshot stays";
}

TEST_F(FreeStyle, PatternModePaintsThePatternLayerAndClearPatternHidesIt) {
  Tap(std::string(kPanels) + "LipsPanel/Modes/Pattern");
  EXPECT_FALSE(Painter("LipsColour")->enabled());
  Tap(std::string(kPanels) + "LipsPanel/Patterns/hearts");
  Frames(1);
  ColorAppear* pattern = Painter("LipsPattern");
  ASSERT_TRUE(pattern->node()->activeInHierarchy());
  EXPECT_TRUE(pattern->isTexture);
  EXPECT_FALSE(
      Find(std::string(kPanels) + "LipsPanel/Patterns/hearts")->GetComponent<Button>()->interactable);
  PaintLips();
  EXPECT_GT(Opaque(pattern), 1500);
  EXPECT_EQ(Opaque(Painter("LipsColour"), 1), 0) << "the colour layer was switched off";
  EXPECT_EQ(UndoCount(), "0") << "pattern strokes record no undo";

  Tap(std::string(kPanels) + "LipsPanel/Patterns/Extra/ClearPattern");
  EXPECT_EQ(pattern->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_TRUE(Find(std::string(kPanels) + "LipsPanel/Patterns/hearts")->GetComponent<Button>()->interactable);
}

TEST_F(FreeStyle, TheLipsTabBringsBackThePlayersLastLipsChoice) {
  const std::string lips = std::string(kPanels) + "LipsPanel/";
  // Each last choice, left for stickers or for a pattern and then the lips tab pressed.
  struct Case {
    const char* mode;
    const char* swatch;
    const char* away;  // the tab the player leaves for ("Pattern": the pattern mode, then stickers)
  };
  const Case cases[] = {{"Glitter", "Glitters/gold", "StickerTab"},
                        {"Glitter", "Glitters/silver", "Pattern"},
                        {"Colour", "Colours/coral", "DiamondTab"},
                        {"Colour", "Colours/coral", "Pattern"},
                        {"Glitter", "Glitters/gold", "BlushTab"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.swatch << " then " << c.away);
    Tap(lips + "Modes/" + c.mode);
    Tap(lips + c.swatch);
    const std::string name = std::string(c.swatch).substr(std::string(c.swatch).find('/') + 1);
    ASSERT_EQ(Painter("LipsColour")->glitter->name(), name);
    if (std::string(c.away) == "Pattern") {
      Tap(lips + "Modes/Pattern");
      Tap(std::string(kTabs) + "StickerTab");
    } else {
      Tap(std::string(kTabs) + c.away);
    }
    Tap(std::string(kTabs) + "LipsTab");
    ColorAppear* painter = Painter("LipsColour");
    EXPECT_TRUE(painter->enabled());
    EXPECT_EQ(ColorAppear::ca.get(), painter);
    EXPECT_EQ(painter->glitter->name(), name);
    EXPECT_TRUE(Find(lips + (std::string(c.mode) == "Glitter" ? "Glitters" : "Colours"))->activeSelf());
    PaintLips();
    EXPECT_GT(Opaque(painter), 1500);
  }
}

TEST_F(FreeStyle, BlushAndEyeShadowTabsSwitchTheBrushAndPaintTheirOwnLayers) {
  Tap(std::string(kTabs) + "BlushTab");
  EXPECT_FALSE(Find("Brushes/ColorBrush")->activeSelf());
  ASSERT_TRUE(Find("Brushes/BlushBrush")->activeSelf());
  Tap(std::string(kPanels) + "BlushPanel/Blushes/blush rosebud");
  ColorAppear* blush = Painter("Blush");
  EXPECT_EQ(ColorAppear::ca.get(), blush);
  Texture& mask = *blush->maskedSpriteTexture();
  const uint64_t uploaded = mask.texelsUploaded();
  // Back and forth over the cheek: blush goes on in dabs, a few to a sweep.
  Paint("BlushBrush", {{-1.9f, -0.3f},
                       {-1.5f, -0.1f},
                       {-2.3f, -0.4f},
                       {-1.4f, -0.2f},
                       {-2.2f, 0.0f},
                       {-1.5f, -0.4f},
                       {-2.1f, -0.2f},
                       {-1.4f, 0.0f},
                       {-2.3f, -0.3f},
                       {-1.6f, -0.1f}});
  EXPECT_GT(Opaque(blush, 1), 1000);
  // Each stroke uploads the rectangle it touched, not the whole cheek picture.
  const uint64_t strokes = mask.uploadCount();
  EXPECT_GT(strokes, 10u);
  EXPECT_LT(mask.texelsUploaded() - uploaded,
            (strokes - 0) * static_cast<uint64_t>(mask.width() * mask.height()) / 8);
  EXPECT_EQ(Opaque(Painter("LipsColour"), 1), 0);
  EXPECT_EQ(UndoCount(), "0") << "the blush keeps no undo of the lips";

  Tap(std::string(kTabs) + "EyesTab");
  EXPECT_FALSE(Find("Brushes/BlushBrush")->activeSelf());
  Tap(std::string(kPanels) + "EyesPanel/Shadows/shadow violet");
  Paint("ShadowBrush", {{-2.0f, 1.8f}, {-0.7f, 1.8f}});
  EXPECT_GT(Opaque(Painter("EyeShadow"), 1), 500);
  // The resting brush lies beside the left eye but outside the lids' collider: a swipe elsewhere
  // paints nothing.
  const int painted = Opaque(Painter("EyeShadow"), 1);
  DownAt({600, 300});
  MoveTo({650, 250});
  Up();
  EXPECT_EQ(Opaque(Painter("EyeShadow"), 1), painted);
}

// The tool bar's three brush sizes paint narrower and wider strokes with the lips', blush's and eye
// shadow's brushes; the medium one is each brush's own and the one a board starts with.
TEST_F(FreeStyle, TheBrushSizesPaintNarrowerAndWiderStrokes) {
  const std::string sizes = "Canvas/Bars/Bottom/Tools/BrushSizes/";
  ASSERT_TRUE(Shown(sizes + "Medium"));
  EXPECT_FALSE(Find(sizes + "Medium")->GetComponent<Button>()->interactable) << "the chosen size";
  EXPECT_TRUE(Find(sizes + "Medium")->GetComponent<Image>()->stateSelected);
  ColorAppear* lips = Painter("LipsColour");
  EXPECT_EQ(lips->stampScale, 1.0f);
  const float blushOwn = Painter("Blush")->stampScale;
  Tap(std::string(kPanels) + "LipsPanel/Colours/rose");
  const auto painted = [&](const char* size) {
    Tap(sizes + size);
    Paint("ColorBrush", {{-0.4f, -1.55f}, {0.4f, -1.55f}});
    const int n = Opaque(lips, 1);
    Tap(std::string(kPanels) + "LipsPanel/Modes/Clear");
    EXPECT_EQ(Opaque(lips, 1), 0);
    return n;
  };
  const int small = painted("Small"), large = painted("Large"), medium = painted("Medium");
  EXPECT_LT(small * 1.3, medium);
  EXPECT_LT(medium * 1.3, large);
  Tap(sizes + "Large");
  EXPECT_TRUE(Find(sizes + "Large")->GetComponent<Image>()->stateSelected);
  EXPECT_FALSE(Find(sizes + "Medium")->GetComponent<Image>()->stateSelected);
  EXPECT_FLOAT_EQ(Painter("Blush")->stampScale, blushOwn * 1.6f);
  EXPECT_FLOAT_EQ(Painter("EyeShadow")->stampScale, 1.6f);
  // The sizes leave the stickers' board free.
  Tap(std::string(kTabs) + "StickerTab");
  EXPECT_FALSE(Shown(sizes + "Large"));
  Tap(std::string(kTabs) + "EyesTab");
  EXPECT_TRUE(Shown(sizes + "Large"));
}

// Blush goes on in sheer round dabs: a sweep leaves soft colour that builds up where it is
// brushed again, never a flat band at full strength.
TEST_F(FreeStyle, BlushGoesOnInSoftDabsThatBuildUp) {
  Tap(std::string(kTabs) + "BlushTab");
  Tap(std::string(kPanels) + "BlushPanel/Blushes/blush rosebud");
  ColorAppear* blush = Painter("Blush");
  const auto strongest = [&] {
    int most = 0;
    for (Rgba8 t : blush->maskedSpriteTexture()->texels()) most = std::max<int>(most, t.a);
    return most;
  };
  Paint("BlushBrush", {{-2.3f, -0.3f}, {-1.3f, -0.3f}});
  const int once = strongest();
  EXPECT_GT(Opaque(blush, 1), 1000);
  EXPECT_GT(once, 40);
  EXPECT_LT(once, 200) << "one sweep is sheer";
  Paint("BlushBrush", {{-2.3f, -0.3f}, {-1.3f, -0.3f}});
  Paint("BlushBrush", {{-2.3f, -0.3f}, {-1.3f, -0.3f}});
  EXPECT_GT(strongest(), once) << "brushed again, it builds up";
}

TEST_F(FreeStyle, SwitchingPaintersMidStrokeEndsTheStroke) {
  Node* brush = Find("Brushes/ColorBrush");
  DownAt(Pixel(brush->position().xy()));
  MoveTo(Pixel({-1.0f, -2.9f}), 10);
  ColorAppear* lips = Painter("LipsColour");
  ASSERT_TRUE(lips->detected());
  // The mode button switches to the pattern painter while the finger is still down.
  Find(std::string(kPanels) + "LipsPanel/Modes/Pattern")->GetComponent<Button>()->Click();
  EXPECT_FALSE(lips->detected());
  EXPECT_EQ(UndoCount(), "1") << "what the stroke painted so far is one undo step";
  Up();
  Wait(0.7f);
  EXPECT_NEAR(brush->position().x, -1.5f, 1e-3f);
  EXPECT_NEAR(brush->position().y, 1.2f, 1e-3f);
}

TEST_F(FreeStyle, LockedColourOpensThroughTheVideoAndStaysOpenAfterARestart) {
  const std::string path = std::string(kPanels) + "LipsPanel/Colours/";
  Node* navy = Find(path + "navy");
  auto* clicks = navy->GetComponent<UiButtonClicks>();
  ASSERT_TRUE(clicks->isLock);
  ASSERT_TRUE(navy->child(0)->activeSelf());
  const std::string key = "GamePlay/icons/simple/navy";
  ColorAppear* lips = Painter("LipsColour");
  // The start-up service node of the game, listening to a fresh local ad kit.
  SetAdKit(std::make_unique<LocalAdKit>());
  Node* services = engine.CreateNode("AdsDefination");
  services->AddComponent<AdsDefination>();
  services->AddComponent<AdsManager>();
  engine.KeepAlive(services);
  Frames(1);
  Tap(path + "navy");
  EXPECT_EQ(AppController::myPath + AppController::myName, key);
  // The local kit's video card counts down, rewards, and is closed.
  Wait(LocalAdKit::kRewardedSeconds + 0.5f);
  ASSERT_NE(LocalAdKit::Get()->card(), nullptr);
  LocalAdKit::Get()->card()->Close();
  Frames(2);
  EXPECT_FALSE(AppController::IsDialog);
  EXPECT_EQ(GetPrefs().GetInt(key), 1);
  EXPECT_FALSE(navy->child(0)->activeSelf());
  EXPECT_NE(lips->glitter->name(), "navy") << "the video opens it; the next press applies";
  Tap(path + "navy");
  EXPECT_EQ(lips->glitter->name(), "navy");

  // A restart: the same store, a fresh scene.
  Load("06 FreeHand");
  Frames(2);
  navy = Find(path + "navy");
  EXPECT_FALSE(navy->child(0)->activeSelf()) << "an opened item shows no lock";
  Tap(path + "navy");
  EXPECT_EQ(Painter("LipsColour")->glitter->name(), "navy");
  SetAdKit(nullptr);
}

TEST_F(FreeStyle, StickersAreCreatedSelectedDraggedInsideTheirRectangleTurnedAndDeleted) {
  UiButtonClicks::sortId = UiButtonClicks::kFirstSortId;
  Tap(std::string(kTabs) + "StickerTab");
  EXPECT_FALSE(Painter("LipsColour")->enabled()) << "sticker mode stops the lips painters";
  for (const char* n : {"1", "2", "3"}) {
    Tap(std::string(kPanels) + "StickerPanel/Stickers/" + n);
    Wait(0.05f);
  }
  Wait(0.2f);
  ASSERT_EQ(Stickers(), 3);
  Node* container = Find(kStickers);
  for (int i = 0; i < 3; ++i) {
    Node* s = container->child(static_cast<size_t>(i));
    EXPECT_EQ(s->GetComponent<SpriteRenderer>()->sortingOrder, 14 + i);
    EXPECT_NEAR(s->position().y, 0.89f, 1e-4f);
    EXPECT_EQ(s->child(0)->activeSelf(), i == 2) << "only the last one shows its frame";
  }
  EXPECT_EQ(Deco::currentDeco.get(), container->child(2)->GetComponent<Deco>());

  // Dragged far past the face's right and bottom edges, it stays inside its rectangle.
  Node* last = container->child(2);
  DownAt(Pixel(last->position().xy()));
  MoveTo({715, 5}, 20);
  EXPECT_NEAR(last->position().x, 2.26f, 1e-4f);
  EXPECT_NEAR(last->position().y, -1.5f, 1e-4f);
  Up();

  // The edit handle turns it: the pointer straight above the sticker gives 135 degrees.
  Node* edit = last->child(0)->child(1);
  DownAt(Pixel(edit->position().xy()));
  MoveTo(Pixel({2.26f, 0.5f}), 15);
  Up();
  EXPECT_NEAR(last->localEulerAngles().z, 135.0f, 1.0f);

  // Deleted with its handle: the sticker and its frame go.
  Tap(std::string(kStickers) + "/" + last->name() + "/Frame/Delete");
  Frames(1);
  EXPECT_EQ(Stickers(), 2);
  EXPECT_EQ(engine.FindNode(std::string(kStickers) + "/Sticker 3/Frame"), nullptr);
  EXPECT_EQ(Deco::currentDeco.get(), nullptr);
}

TEST_F(FreeStyle, TheFaceButtonRepaintsTheFaceAndTheSkinCovers) {
  Tap("Canvas/Bars/Top/TopBar/FaceButton");
  ASSERT_TRUE(Find("FaceCanvas")->activeSelf());
  Tap("FaceCanvas/Window/Faces/Face3");
  Frames(1);
  EXPECT_EQ(AppController::faceSelected, "3");
  EXPECT_FALSE(Find("FaceCanvas")->activeSelf());
  EXPECT_TRUE(Shows(Find("Look/Face"), "bg/Faces/3"));
  EXPECT_TRUE(Shows(Find("Look/Painters/BareLips"), "bg/Faces/03"));
  // The cover is the new face's skin.
  const Texture& face = *Find("Look/Face")->GetComponent<SpriteRenderer>()->sprite->texture;
  const Texture& cover =
      *Find("Look/Painters/LipsColour/Cover")->GetComponent<SpriteRenderer>()->sprite->texture;
  // Both are centred on their nodes: the lips picture's corner sits 180 texels left of the face's
  // middle and 90 + 160 below it.
  EXPECT_EQ(cover.GetPixel32(4, 4), face.GetPixel32(face.width() / 2 - 180 + 4, face.height() / 2 - 250 + 4));
}

TEST_F(FreeStyle, ThePhotoShowsThePaintedLookAndNoThanksLeavesForTheMainSelection) {
  PaintLips();
  Tap(std::string(kTabs) + "StickerTab");
  Tap(std::string(kPanels) + "StickerPanel/Stickers/1");
  Tap("Canvas/Top/Camera");
  EXPECT_TRUE(Sent("FreeStyleComplete"));
  EXPECT_FALSE(Find("Canvas/Bars")->activeSelf()) << "the tool bars stay out of the picture";
  Wait(1.7f);
  Node* frame = Find("Canvas/PhotoFrame");
  ASSERT_TRUE(frame->activeSelf());
  Node* look = Find("Canvas/PhotoFrame/LipsHolder/Look");
  ASSERT_NE(look, nullptr) << "the painted look sits in the frame";
  EXPECT_EQ(look->Find("Painters/Decorations/Stickers")->childCount(), 1u) << "with its sticker";
  EXPECT_TRUE(Find("Canvas/Bottom/SharePanel")->activeSelf());
  EXPECT_TRUE(Find("Canvas/PhotoFrame/Sparkles")->activeSelf());
  // The chosen colour's swatch beside the face does not show through the photo's shade; the
  // caption sits inside the card.
  EXPECT_FALSE(Find("Swatch")->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(Find("Swatch/Tip")->GetComponent<SpriteRenderer>()->enabled());
  const Rect card = ScreenRectOf(*Find("Canvas/PhotoFrame/Card"));
  const Rect caption = ScreenRectOf(*Find("Canvas/PhotoFrame/Caption"));
  EXPECT_GE(caption.y, card.y + 0.02f * card.h) << "the caption keeps clear of the card's border";
  Tap("Canvas/Bottom/SharePanel/no-thankx");
  Frames(2);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  EXPECT_TRUE(Sent("FreeStyle_NoThanks"));
}

TEST_F(FreeStyle, ManyStickersKeepTheBoardWorking) {
  Tap(std::string(kTabs) + "StickerTab");
  for (int i = 0; i < 200; ++i)
    Find(std::string(kPanels) + "StickerPanel/Stickers/4")->GetComponent<Button>()->Click();
  Wait(0.2f);
  EXPECT_EQ(Stickers(), 200);
  int shown = 0;
  for (const auto& s : Find(kStickers)->children()) shown += s->child(0)->activeSelf();
  EXPECT_EQ(shown, 1);
}

}  // namespace
// An item sold for coins: its press opens its sale dialog; buying takes the price and opens it,
// and from then on the press applies it and the dialog stays away.
TEST_F(FreeStyle, ADiamondSoldForCoinsIsBoughtOnceAndThenApplies) {
  const std::string diamond = std::string(kPanels) + "DiamondPanel/Diamonds/10";
  const std::string sale = "Canvas/CoinSale/10";
  GetPrefs().SetInt("totalCoin", 500);
  Tap("Canvas/Bars/Bottom/Tools/TabBar/Tabs/DiamondTab");
  Wait(0.5f);
  ASSERT_TRUE(Find(diamond)->GetComponent<UiButtonClicks>()->isLock);
  const int before = Stickers();
  Tap(diamond);
  Wait(0.5f);
  ASSERT_TRUE(Find(sale)->activeInHierarchy()) << "the sale dialog opens";
  EXPECT_EQ(Stickers(), before) << "nothing placed while it is for sale";
  Tap(sale + "/Buy");
  Wait(1.0f);
  EXPECT_EQ(GetPrefs().GetInt("totalCoin"), 200);
  const std::string key = Find(diamond)->GetComponent<UiButtonClicks>()->path + "10";
  EXPECT_EQ(GetPrefs().GetInt(key), 1);
  EXPECT_FALSE(Find(sale)->activeInHierarchy());
  EXPECT_FALSE(Find(diamond)->child(0)->activeSelf()) << "the lock goes";
  Tap(diamond);
  Wait(0.5f);
  EXPECT_FALSE(Find(sale)->activeInHierarchy()) << "an item that is had is not offered again";
  EXPECT_EQ(Stickers(), before + 1);
  EXPECT_EQ(GetPrefs().GetInt("totalCoin"), 200);
}

}  // namespace lip::test
