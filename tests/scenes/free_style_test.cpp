// Free style on the game's own content, played through the finger: the three painters and their
// tabs, undo and clear, patterns, locked colours, stickers, the face button and the photo.
#include "content_scene.h"

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "ads/local_ad_kit.h"
#include "paint/color_appear.h"
#include "paint/skin_cover.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/ad_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/pref_keys.h"
#include "tools/face_zoom.h"
#include "tools/free_colour.h"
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

// A closer look ------------------------------------------------------------------------------

// The brush paints where it is drawn at every zoom and pan: the paint of one dab gathers around the
// brush's tip, in the whole view and zoomed in on either side of the lips.
TEST_F(FreeStyle, StrokesLandUnderTheBrushAtEveryZoom) {
  Camera* camera = Find("Main Camera")->GetComponent<Camera>();
  ColorAppear* lips = Painter("LipsColour");
  Node* brush = Find("Brushes/ColorBrush");
  const Vec3 centre = Find("Look/Painters/LipsColour")->position();
  const Texture& mask = *lips->maskedSpriteTexture();
  struct Case {
    float zoom;
    Vec2 pan, tip;
  };
  const Case cases[] = {{1, {0, 0}, {-0.8f, -1.6f}},
                        {1.5f, {0.3f, -1.0f}, {0.5f, -1.7f}},
                        {2.2f, {-0.5f, -1.5f}, {-0.3f, -1.5f}},
                        {3, {0.6f, -1.6f}, {0.9f, -1.4f}}};
  for (const Case& c : cases) {
    camera->zoom = c.zoom;
    camera->pan = c.pan;
    lips->NullWork();
    // The brush lies on the lips unheld; a finger moving elsewhere makes it paint where it lies.
    brush->SetPosition({c.tip.x, c.tip.y, brush->position().z});
    DownAt({60, 1100});
    MoveTo({70, 1100}, 3);
    Up();
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x)
        if (mask.GetPixel32(x, y).a > 0) sx += x, sy += y, n += 1;
    ASSERT_GT(n, 100) << "zoom " << c.zoom;
    const Vec2 painted{centre.x + static_cast<float>((sx / n - mask.width() / 2.0) / 100),
                       centre.y + static_cast<float>((sy / n - mask.height() / 2.0) / 100)};
    EXPECT_NEAR(painted.x, c.tip.x, 0.03f) << "zoom " << c.zoom;
    EXPECT_NEAR(painted.y, c.tip.y, 0.03f) << "zoom " << c.zoom;
  }
}

// Two fingers zoom about the point between them and pan as they move together; the wheel zooms
// about the pointer and the right button pans; the view never leaves the face; a double tap on
// the face (not on the brush) glides back to the whole face, and the photo is of the whole face.
TEST_F(FreeStyle, PinchWheelAndRightDragTakeACloserLookAndADoubleTapGoesBack) {
  Camera* camera = Find("Main Camera")->GetComponent<Camera>();
  FaceZoom* zoom = Find("Main Camera")->GetComponent<FaceZoom>();
  const Vec3 between = camera->ScreenToWorldPoint({360, 560, 0});
  input().FingerDown(1, {260, 560});
  input().FingerDown(2, {460, 560});
  Frames(1);
  for (int k = 1; k <= 10; ++k) {
    input().FingerMove(1, {260.0f - 10 * k, 560.0f + 5 * k});
    input().FingerMove(2, {460.0f + 10 * k, 560.0f + 5 * k});
    Frames(1);
  }
  EXPECT_NEAR(camera->zoom, 2, 1e-4);
  const Vec3 now = camera->ScreenToWorldPoint({360, 610, 0});
  EXPECT_NEAR(now.x, between.x, 1e-3) << "what was between the fingers stays between them";
  EXPECT_NEAR(now.y, between.y, 1e-3);
  input().FingerUp(1, {160, 610});
  input().FingerUp(2, {560, 610});
  Frames(2);
  EXPECT_EQ(Opaque(Painter("LipsColour"), 1), 0) << "a pinch paints nothing";

  const Vec3 under = camera->ScreenToWorldPoint({500, 700, 0});
  input().Wheel({500, 700}, 1);
  Frames(1);
  EXPECT_NEAR(camera->zoom, 2 * FaceZoom::kWheelStep, 1e-4);
  EXPECT_NEAR(camera->ScreenToWorldPoint({500, 700, 0}).x, under.x, 1e-3);
  input().Wheel({360, 640}, 20);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->zoom, zoom->maxZoom);
  const Vec2 pan = camera->pan;
  input().RightDrag({-30, 0});
  Frames(1);
  EXPECT_NEAR(camera->pan.x, pan.x + 30 * camera->unitsPerPixel(), 1e-4) << "the picture follows";
  input().RightDrag({-5000, 5000});
  Frames(1);
  const float room = 1 - 1 / camera->zoom;
  EXPECT_FLOAT_EQ(camera->pan.x, camera->wholeHalfHeight() * camera->aspect() * room) << "kept on the face";
  EXPECT_FLOAT_EQ(camera->pan.y, -camera->wholeHalfHeight() * room);

  // Two taps on the brush pick it up twice: the look stays.
  Node* brush = Find("Brushes/ColorBrush");
  for (int k = 0; k < 2; ++k) {
    const Vec3 at = camera->WorldToScreenPoint(brush->position());
    DownAt({at.x, at.y});
    Up();
    Frames(3);
  }
  EXPECT_FLOAT_EQ(camera->zoom, zoom->maxZoom);
  Wait(0.6f);
  // Two taps on the face glide back.
  for (int k = 0; k < 2; ++k) {
    DownAt({600, 700});
    Up();
    Frames(3);
  }
  EXPECT_TRUE(zoom->gliding());
  Wait(0.3f);
  EXPECT_EQ(camera->zoom, 1);
  EXPECT_EQ(camera->pan.x, 0);
  EXPECT_EQ(camera->pan.y, 0);

  input().Wheel({360, 640}, 3);
  Frames(1);
  ASSERT_GT(camera->zoom, 1);
  Tap("Canvas/Top/Camera");
  EXPECT_EQ(camera->zoom, 1) << "the photo is of the whole face";
}

// The eraser takes paint off the lips, the blush and the eye shadow where its brush goes, and the
// blush and the eye shadow each undo their own strokes (an erase too) with their own counter, the
// lips' history untouched; choosing a colour turns the eraser off.
TEST_F(FreeStyle, TheEraserTakesPaintOffAndBlushAndEyeShadowUndoTheirOwnStrokes) {
  const std::string eraser = "Canvas/Bars/Bottom/Tools/Eraser";
  const std::string top = "Canvas/Bars/Top/TopBar/";
  PaintLips();
  ColorAppear* lips = Painter("LipsColour");
  const int painted = Opaque(lips, 1);
  Tap(eraser);
  ASSERT_TRUE(Shown(eraser + "/On"));
  Paint("ColorBrush", {{0.0f, -2.0f}, {0.0f, -1.2f}});
  EXPECT_LT(Opaque(lips, 1), painted - 500) << "the lips lose paint where the eraser went";
  EXPECT_EQ(UndoCount(), "2") << "an erase is a step of the lips' undo";
  Tap(top + "Undo");
  EXPECT_EQ(Opaque(lips, 1), painted);
  Tap(std::string(kPanels) + "LipsPanel/Colours/coral");
  EXPECT_FALSE(Shown(eraser + "/On")) << "a colour chosen: painting again";
  EXPECT_FALSE(lips->erasing);

  struct Case {
    const char *tab, *swatch, *painter, *brush, *undo;
    Vec2 from, to;
  };
  const Case cases[] = {{"BlushTab",
                         "BlushPanel/Blushes/blush rosebud",
                         "Blush",
                         "BlushBrush",
                         "BlushUndo",
                         {-2.3f, -0.3f},
                         {-1.3f, -0.3f}},
                        {"EyesTab",
                         "EyesPanel/Shadows/shadow violet",
                         "EyeShadow",
                         "ShadowBrush",
                         "ShadowUndo",
                         {-2.0f, 1.8f},
                         {-0.7f, 1.8f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.painter);
    Tap(std::string(kTabs) + c.tab);
    EXPECT_TRUE(Shown(top + c.undo));
    EXPECT_FALSE(Shown(top + "Undo"));
    Tap(std::string(kPanels) + c.swatch);
    ColorAppear* p = Painter(c.painter);
    Paint(c.brush, {c.from, c.to});
    Paint(c.brush, {c.from, c.to});
    const int twice = Opaque(p, 1);
    const std::vector<Rgba8> before = p->maskedSpriteTexture()->GetPixels32();
    ASSERT_GT(twice, 500);
    const std::string count = top + c.undo + "/Count";
    EXPECT_EQ(Find(count)->GetComponent<Text>()->text, "2");
    const auto amount = [&] {
      int64_t sum = 0;
      for (Rgba8 t : p->maskedSpriteTexture()->texels()) sum += t.a;
      return sum;
    };
    const int64_t laid = amount();
    Tap(eraser);
    Paint(c.brush, {c.from, c.to});
    EXPECT_LT(amount(), laid * 2 / 3) << "erased";
    EXPECT_EQ(Find(count)->GetComponent<Text>()->text, "3");
    Tap(top + c.undo);
    EXPECT_EQ(p->maskedSpriteTexture()->GetPixels32(), before) << "the erase undone";
    Tap(top + c.undo);
    Tap(top + c.undo);
    EXPECT_EQ(Opaque(p, 1), 0);
    EXPECT_EQ(Find(count)->GetComponent<Text>()->text, "0");
    Tap(eraser);
    EXPECT_FALSE(Shown(eraser + "/On"));
  }
  EXPECT_EQ(UndoCount(), "1") << "the lips' history is their own";
  EXPECT_EQ(Opaque(lips, 1), painted);
}

// The pattern panel's bin shows, with the note that a pattern lies over the colour and that undo
// leaves it, only while a pattern is on the lips.
TEST_F(FreeStyle, ThePatternBinAndItsNoteShowOnlyWhileAPatternIsOn) {
  const std::string row = std::string(kPanels) + "LipsPanel/Patterns/";
  Tap(std::string(kPanels) + "LipsPanel/Modes/Pattern");
  EXPECT_FALSE(Shown(row + "Extra/ClearPattern"));
  EXPECT_FALSE(Shown(row + "Extra/Note"));
  Tap(row + "hearts");
  Frames(1);
  EXPECT_TRUE(Shown(row + "Extra/ClearPattern"));
  ASSERT_TRUE(Shown(row + "Extra/Note"));
  const std::string note = Find(row + "Extra/Note/Text")->GetComponent<Text>()->text;
  EXPECT_NE(note.find("over the colour"), std::string::npos);
  EXPECT_NE(note.find("undo"), std::string::npos);
  Tap(row + "Extra/ClearPattern");
  Frames(1);
  EXPECT_FALSE(Shown(row + "Extra/ClearPattern"));
  EXPECT_FALSE(Shown(row + "Extra/Note"));
}

// The free colour: a hue and a shade picked on the picker's bars become the lips' colour, laid as a
// swatch's would be (back in colour mode, the row's swatch let go); each pick is kept among the
// board's colours, newest first, five at most, and taking one again gives the same colour.
TEST_F(FreeStyle, TheFreeColourPaintsAnyHueAndShadeAndKeepsTheBoardsColours) {
  const std::string picker = "Canvas/Bars/Bottom/Tools/FreeColourPanel/";
  FreeColour* free = Find("Canvas/Bars/Bottom/Tools/FreeColour")->GetComponent<FreeColour>();
  ColorAppear* lips = Painter("LipsColour");
  Tap(std::string(kPanels) + "LipsPanel/Modes/Pattern");
  Tap("Canvas/Bars/Bottom/Tools/FreeColour");
  ASSERT_TRUE(Shown(picker + "Hue"));
  const auto tapBar = [&](const char* bar, float u) {
    const Rect r = ScreenRectOf(*Find(picker + bar));
    DownAt({r.x + u * r.w, r.y + r.h / 2});
    Up();
  };
  tapBar("Hue", 0.6f);  // blue
  EXPECT_TRUE(Shown(std::string(kPanels) + "LipsPanel/Colours")) << "back in colour mode";
  EXPECT_EQ(ColorAppear::ca.get(), lips);
  for (const auto& swatch : Find(std::string(kPanels) + "LipsPanel/Colours")->children())
    EXPECT_TRUE(swatch->GetComponent<Button>()->interactable) << "no swatch is the chosen one";
  const std::vector<Rgba8> blue = lips->glitter->GetPixels32();
  Tap("Canvas/Bars/Bottom/Tools/FreeColour");  // closed: the rows show again
  PaintLips();
  int bluish = 0, painted = 0;
  for (Rgba8 t : lips->maskedSpriteTexture()->texels())
    if (t.a == 255) ++painted, bluish += t.b > t.r + 40 && t.b > t.g;
  ASSERT_GT(painted, 3000);
  EXPECT_GT(bluish, painted * 9 / 10);

  Tap("Canvas/Bars/Bottom/Tools/FreeColour");
  tapBar("Shade", 0.9f);  // a light blue
  tapBar("Hue", 0.0f);    // a light red
  tapBar("Hue", 0.0f);    // the same again: kept once
  ASSERT_EQ(free->kept().size(), 3u);
  EXPECT_FLOAT_EQ(free->kept()[0].hue, 0.0f);
  EXPECT_FLOAT_EQ(free->kept()[2].shade, 0.5f) << "oldest last";
  EXPECT_TRUE(Shown(picker + "Picked/Kept3"));
  EXPECT_FALSE(Shown(picker + "Picked/Kept4"));
  Tap(picker + "Picked/Kept3");
  EXPECT_EQ(lips->glitter->GetPixels32(), blue) << "the first blue again";
  for (float u : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) tapBar("Hue", u);
  EXPECT_EQ(free->kept().size(), static_cast<size_t>(FreeColour::kKept));
  EXPECT_TRUE(Shown(picker + "Picked/Kept5"));
}

// The first sticker a player places says once that it can be dragged into place (until the next
// touch; the key keeps it from showing again, on a later sticker or board); every sticker's edit
// handles say what they do.
TEST_F(FreeStyle, TheFirstStickerShowsADragHintOnceAndTheHandlesSayWhatTheyDo) {
  const std::string stickers = std::string(kPanels) + "StickerPanel/Stickers/";
  Tap(std::string(kTabs) + "StickerTab");
  Tap(stickers + "1");
  Wait(0.3f);
  const std::string first = std::string(kStickers) + "/Sticker 1/";
  ASSERT_TRUE(Shown(first + "FirstStickerHint/Hint"));
  EXPECT_EQ(Find(first + "FirstStickerHint/Hint/Text")->GetComponent<Text>()->text, "Drag it into place");
  EXPECT_EQ(GetPrefs().GetInt("hintSticker"), 1);
  const std::pair<const char*, const char*> says[] = {
      {"Delete", "Delete"}, {"Edit", "Turn"}, {"Confirm", "Done"}};
  for (const auto& [handle, text] : says) {
    EXPECT_TRUE(Shown(first + "Frame/" + handle + "/Says")) << handle;
    EXPECT_EQ(Find(first + "Frame/" + handle + "/Says/Text")->GetComponent<Text>()->text, text);
  }
  Tap(first.substr(0, first.size() - 1));
  EXPECT_FALSE(Shown(first + "FirstStickerHint/Hint")) << "the touch that drags it takes the hint away";
  Tap(stickers + "2");
  Wait(0.3f);
  EXPECT_FALSE(Shown(std::string(kStickers) + "/Sticker 2/FirstStickerHint/Hint")) << "once";

  Load("06 FreeHand");
  Wait(0.5f);
  Tap(std::string(kTabs) + "StickerTab");
  Tap(stickers + "1");
  Wait(0.3f);
  EXPECT_FALSE(Shown(std::string(kStickers) + "/Sticker 1/FirstStickerHint/Hint")) << "stored";
}

// On a tablet the board uses the width: the bars run across the screen with their buttons at its
// edges, and the face's own backdrop runs out to the sides (its outermost columns), in the world
// only: the photo frame shows the face alone. A phone-shaped screen has no bands.
TEST_F(FreeStyle, OnATabletTheBarsAndTheFacesBackdropUseTheWholeWidth) {
  Screen::SetSize(1536, 2048);
  Load("06 FreeHand");
  Wait(0.5f);
  for (const char* bar :
       {"Canvas/Bars/Top/TopBar", "Canvas/Bars/Bottom/Tools/TabBar", "Canvas/Bars/Bottom/Tools/Panels"}) {
    const Rect r = ScreenRectOf(*Find(bar));
    EXPECT_NEAR(r.x, 0, 1) << bar;
    EXPECT_NEAR(r.w, 1536, 1) << bar;
  }
  EXPECT_LT(ScreenRectOf(*Find("Canvas/Bars/Top/TopBar/Home")).x, 60);
  EXPECT_GT(ScreenRectOf(*Find("Canvas/Bars/Top/TopBar/Undo")).xMax(), 1536 - 60);
  const Rect face = ScreenRectOf(*Find("Look/Face"));
  ASSERT_GT(face.x, 100) << "the face is narrower than the screen";
  const Rect left = ScreenRectOf(*Find("Look/Face/LeftBand")),
             right = ScreenRectOf(*Find("Look/Face/RightBand"));
  EXPECT_LE(left.x, 0);
  EXPECT_NEAR(left.xMax(), face.x, 1);
  EXPECT_NEAR(right.x, face.xMax(), 1);
  EXPECT_GE(right.xMax(), 1536);
  const SpriteRenderer* band = Find("Look/Face/LeftBand")->GetComponent<SpriteRenderer>();
  const SpriteRenderer* picture = Find("Look/Face")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(band->sprite->texture, picture->sprite->texture);
  EXPECT_EQ(band->sprite->rect.x, picture->sprite->rect.x);
  EXPECT_EQ(band->sprite->rect.w, 1) << "the picture's outermost column";

  Tap("Canvas/Top/Camera");
  Wait(2.5f);
  ASSERT_TRUE(Shown("Canvas/PhotoFrame"));
  EXPECT_FALSE(Shown("Canvas/PhotoFrame/LipsHolder/Look/Face/LeftBand")) << "the frame shows the face alone";

  Screen::SetSize(720, 1280);
  Load("06 FreeHand");
  Wait(0.2f);
  EXPECT_FALSE(Shown("Look/Face/LeftBand"));
  EXPECT_NEAR(ScreenRectOf(*Find("Canvas/Bars/Top/TopBar/Home")).x, 12, 1) << "the phone's layout as it was";
}

}  // namespace lip::test
