// The tool palette: the guarded press and its three lock branches, colours, patterns, stickers,
// painter switches and clearing, on a small board beside the free-style layout.
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/local_ad_kit.h"
#include "ads/rewarded_video_ad_caller.h"
#include "match_fixture.h"
#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/ad_kit.h"
#include "platform/ui/button.h"
#include "tools/palette.h"
#include "tools/stickers.h"

namespace lip::test {
namespace {

// Presses palette buttons on a board built in SetUp and checks what reaches the painters, the
// sticker container, the preferences and the ad requests. The palette finds painters and
// containers by their place among the siblings, so the order in which SetUp adds children matters.
// AddItem and AddSticker make the buttons, and the tests mostly call the handlers directly. The
// current painter, the current sticker and the sorting count are static, so they are reset before
// a board is built.
class Palette : public MatchTest {
 protected:
  // The base SetUp comes first because it creates the engine. The static state is reset before the
  // painters exist, since a painter's first run sets ColorAppear::ca.
  void SetUp() override {
    MatchTest::SetUp();
    GetResources().SetRoot(std::string(LIP_BINARY_DIR) + "/content");
    ColorAppear::ca = nullptr;
    ColorAppear::pixSave.clear();
    Deco::currentDeco = nullptr;
    UiButtonClicks::sortId = UiButtonClicks::kFirstSortId;
    Node* root = engine().CreateNode("Board");
    // The kit is installed before AdsManager is added, so that it is in place when the manager
    // starts.
    SetAdKit(std::make_unique<LocalAdKit>());
    root->AddChild("Ads")->AddComponent<AdsManager>();
    // The painter's parent: 0 the lips, 3 and 4 the other painters, 5 holds the sticker container.
    Node* painters = root->AddChild("Painters");
    lips = AddPainter(painters, "Lips");
    // One and Two only fill places 1 and 2. Without them the other painters would not sit at 3 and
    // 4, where the palette looks for them.
    painters->AddChild("One");
    painters->AddChild("Two");
    second = AddPainter(painters, "Second");
    third = AddPainter(painters, "Third");
    container = painters->AddChild("Holder")->AddChild("Stickers");
    swatch = root->AddChild("Swatch");
    swatch->AddComponent<SpriteRenderer>();
    swatch->AddChild("Tip")->AddComponent<SpriteRenderer>();
    Node* prefabs = root->AddChild("Prefabs");
    // The sticker in here is a template: under an inactive parent it does not run or show itself,
    // and the copies come to life in the container.
    prefabs->SetActive(false);
    sticker = prefabs->AddChild("Sticker");
    sticker->AddComponent<Image>();
    sticker->AddComponent<SpriteRenderer>();
    sticker->AddComponent<Deco>();
    sticker->AddChild("Frame")->SetActive(false);
    row = root->AddChild("Row");
    // This frame gives the painters their first run, in child order, which leaves Third as the
    // current painter.
    engine().RunFrames(1);
  }

  // The kit is taken away while the engine still exists; the base TearDown then destroys the
  // engine.
  void TearDown() override {
    SetAdKit(nullptr);
    MatchTest::TearDown();
  }

  // Makes an opaque picture of 8 by 4 texels (32 in all) to paint on, with a hidden brush. The
  // small size lets a test tell this painter's own mask from one made for a pattern.
  ColorAppear* AddPainter(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(Texture::FromTexels(8, 4, std::vector<Rgba8>(32, Rgba8{200, 10, 10, 255}), name));
    // The brush goes beside the Painters node, not into it, because one more child there would
    // shift the places of the painters that follow.
    Node* brush = parent->parent()->AddChild(name + " brush");
    brush->SetActive(false);
    auto* p = n->AddComponent<ColorAppear>();
    p->isFreeScene = true;
    p->burshDrag = brush;
    return p;
  }

  // A palette button in the row, with its lock icon (child 0) and picture holder (child 1).
  UiButtonClicks* AddItem(const std::string& name, std::function<void(UiButtonClicks&)> set, const char* op) {
    Node* n = row->AddChild(name);
    n->AddComponent<Image>()->sprite = GetResources().LoadSprite("GamePlay/icons/simple/cherry");
    Button* b = n->AddComponent<Button>();
    n->AddChild("Lock");
    n->AddChild("Picture")->AddComponent<Image>()->sprite =
        GetResources().LoadSprite("GamePlay/patterns/hearts");
    auto* c = n->AddComponent<UiButtonClicks>();
    // The lips are the default target. It is set before the callback runs, so that a callback can
    // replace it, as the colour buttons do with the swatch.
    c->commonObject = lips->node();
    set(*c);
    n->AddComponent<RewardedVideoAdCaller>();
    // The listener keeps op as a bare pointer, so it has to outlive the button; the callers here
    // pass string literals.
    b->AddListener([c, op] { CallOperation(*c, op, {}); });
    return c;
  }
  UiButtonClicks* AddSticker(const std::string& name) {
    return AddItem(
        name, [this](UiButtonClicks& c) { c.AppearScript = sticker; }, "DiamondSticker");
  }
  static bool Pressable(const UiButtonClicks* c) { return c->GetComponent<Button>()->interactable; }

  ColorAppear *lips = nullptr, *second = nullptr, *third = nullptr;
  Node *container = nullptr, *swatch = nullptr, *sticker = nullptr, *row = nullptr;
  LogCapture log;
};

// An open item applies and asks for a timed ad. A locked item whose key is 1 applies without one.
// A locked item whose key is 0 applies nothing and offers a rewarded video.
TEST_F(Palette, GuardedPressTakesOneOfItsThreeBranches) {
  struct Case {
    bool locked;
    int key;
    bool applies, ad, video;
  } cases[] = {{false, 0, true, true, false}, {true, 1, true, false, false}, {true, 0, false, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.locked ? "locked" : "open") + " key " + std::to_string(k.key));
    // The row grows by one button per case, which gives the names item0, item1 and item2 and keeps
    // the log counts of the cases apart.
    UiButtonClicks* b = AddSticker("item" + std::to_string(row->childCount()));
    b->isLock = k.locked;
    b->path = "GamePlay/stickers/";
    GetPrefs().SetInt(b->unlockKey(), k.key);
    const size_t before = container->childCount();
    GetAdKit()->placement.clear();  // a timed-ad request names the scene as its placement
    const size_t videos = log.Count("rewarded video offered by " + b->node()->name());
    b->DiamondSticker();
    EXPECT_EQ(container->childCount(), before + (k.applies ? 1 : 0));
    EXPECT_EQ(GetAdKit()->placement == "05 MatchingPlay", k.ad);
    EXPECT_EQ(log.Count("rewarded video offered by " + b->node()->name()), videos + (k.video ? 1 : 0));
    EXPECT_EQ(AppController::myName == b->node()->name(), k.video);
    if (!k.video) continue;
    // The video's reward opens the item for good; the next press applies without an ad.
    b->GetComponent<RewardedVideoAdCaller>()->VideoWatches();
    EXPECT_EQ(GetPrefs().GetInt(b->unlockKey()), 1);
    EXPECT_FALSE(b->node()->child(0)->activeSelf());
    // The lock flag is not what the reward changes. The key of 1 in the preferences opens the
    // item, so the next press takes the second branch.
    EXPECT_TRUE(b->isLock);
    GetAdKit()->placement.clear();
    b->DiamondSticker();
    EXPECT_EQ(container->childCount(), before + 1);
    EXPECT_TRUE(GetAdKit()->placement.empty());
  }
}

// The sorting order starts at 14 and rises by one per sticker, so later stickers lie above earlier
// ones: ten of them take 14 to 23 and leave the count at 24. Each new sticker becomes the current
// one, and only its frame (child 0) is shown.
TEST_F(Palette, TenStickersFromFourteenEachSelectedInTurn) {
  UiButtonClicks* b = AddSticker("heart");
  // The swatch serves here as a node that can be recognised when the new sticker receives it as
  // CommonSound.
  b->ExternalSound = swatch;
  for (int i = 0; i < 10; ++i) {
    b->DiamondSticker();
    Run(0.15f);
    Node* s = container->child(static_cast<size_t>(i));
    EXPECT_EQ(s->GetComponent<SpriteRenderer>()->sortingOrder, 14 + i);
    EXPECT_EQ(s->localPosition(), (Vec3{0, 89, 0}));
    EXPECT_EQ(s->localScale(), (Vec3{100, 100, 100}));
    EXPECT_EQ(s->GetComponent<Deco>()->CommonSound.get(), swatch);
    EXPECT_EQ(s->GetComponent<Image>()->sprite, b->GetComponent<Image>()->sprite);
    EXPECT_EQ(Deco::currentDeco.get(), s->GetComponent<Deco>());
    for (size_t j = 0; j <= static_cast<size_t>(i); ++j)
      EXPECT_EQ(container->child(j)->child(0)->activeSelf(), j == static_cast<size_t>(i));
  }
  EXPECT_EQ(UiButtonClicks::sortId, 24) << "the count goes on for the life of the process";
  EXPECT_FALSE(lips->enabled()) << "sticker mode stops the painters";
  EXPECT_FALSE(second->enabled());
  EXPECT_TRUE(Pressable(b)) << "sticker buttons stay pressable";
}

// A glitter goes to whichever painter is current, here Third, even though the button names Second
// and shows Second's brush. A plain colour first makes its own painter current. The order of the
// two presses therefore decides where the first colour lands.
TEST_F(Palette, ColourChoiceMarksTheGroupAndFeedsThePainter) {
  auto colour = [this](const std::string& name, const char* kind) {
    return AddItem(
        name,
        [this, kind](UiButtonClicks& c) {
          c.path1 = kind;
          c.commonObject = swatch;
          c.AppearScript = second->node();
        },
        "ColorSelection");
  };
  UiButtonClicks* gold = colour("gold", "glitter");
  UiButtonClicks* coral = colour("coral", "simple");
  UiButtonClicks* missing = colour("no such colour", "simple");
  // A glitter before any plain colour goes to the painter that first ran last.
  ASSERT_EQ(ColorAppear::ca.get(), third);
  gold->ColorSelection();
  EXPECT_EQ(third->glitter->name(), "gold");
  EXPECT_EQ(second->glitter, nullptr);
  // The chosen item is marked by making its button unpressable; choosing another in the same row
  // gives it back.
  EXPECT_FALSE(Pressable(gold));
  EXPECT_TRUE(second->burshDrag->activeSelf());

  coral->ColorSelection();
  EXPECT_EQ(ColorAppear::ca.get(), second);
  EXPECT_EQ(second->glitter->name(), "coral");
  EXPECT_TRUE(Pressable(gold));
  EXPECT_FALSE(Pressable(coral));
  EXPECT_EQ(swatch->GetComponent<SpriteRenderer>()->sprite, coral->GetComponent<Image>()->sprite);
  EXPECT_EQ(swatch->child(0)->GetComponent<SpriteRenderer>()->sprite, coral->GetComponent<Image>()->sprite);

  // A missing picture stops at the colour: the group and the painter switch stay in effect.
  missing->ColorSelection1();
  EXPECT_FALSE(Pressable(missing));
  EXPECT_TRUE(Pressable(coral));
  EXPECT_EQ(second->glitter->name(), "coral");

  // A row made visible offers every item again.
  row->SetActive(false);
  // The component is added while the row is hidden, so that Parent is already set when the row is
  // activated.
  row->AddComponent<UiButtonClicks>()->Parent = true;
  row->SetActive(true);
  EXPECT_TRUE(Pressable(missing));
}

// The pattern is painted by the lips' painter, so the others are switched off and the lips' brush
// appears. Taking it off removes only the sprite: isTexture and the mask stay as they were.
TEST_F(Palette, PatternGoesOnTheLipsUnderAFreshMaskAndTextureNullTakesItOff) {
  UiButtonClicks* hearts = AddItem(
      "hearts", [](UiButtonClicks& c) { c.texture = true; }, "TextureSelect");
  // Switched on beforehand, so that the check below sees the press turn it off.
  second->SetEnabled(true);
  hearts->TextureSelect();
  EXPECT_FALSE(second->enabled());
  EXPECT_TRUE(lips->isTexture);
  EXPECT_TRUE(lips->burshDrag->activeSelf());
  // The reference is kept to compare addresses at the end: TextureNull must leave the very same
  // mask in place, not an equal copy.
  const Texture& mask = *lips->maskedSpriteTexture();
  EXPECT_EQ(mask.width(), 360) << "the mask is the pattern's";
  // Alpha 0 everywhere means that none of the pattern has been uncovered yet.
  for (Rgba8 t : mask.texels()) ASSERT_EQ(t.a, 0);
  EXPECT_FALSE(Pressable(hearts));

  // The clear button sits two levels below the group it reopens.
  Node* extra = row->AddChild("Extra");
  Node* clear = extra->AddChild("Clear");
  clear->AddComponent<Button>();
  auto* clearing = clear->AddComponent<UiButtonClicks>();
  clearing->commonObject = lips->node();
  clearing->TextureNull();
  EXPECT_EQ(lips->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_TRUE(Pressable(hearts)) << "every pattern can be chosen again";
  EXPECT_TRUE(lips->isTexture) << "the painter's state is left alone";
  EXPECT_EQ(lips->maskedSpriteTexture().get(), &mask);
}

// The lips are switched off in each case. Argument 2 turns on the painter at place 4, Third; 0, 1
// and 3 turn on the one at place 3, Second.
TEST_F(Palette, EnableScriptSwitchesToTheFourthChildOnlyForTwo) {
  UiButtonClicks* sw = AddItem(
      "switch", [this](UiButtonClicks& c) { c.AppearScript = lips->node(); }, "EnableScript");
  for (int child : {0, 1, 2, 3}) {
    SCOPED_TRACE(child);
    // The starting state is set again in each pass, so that no result is left over from the
    // argument before.
    lips->SetEnabled(true);
    lips->burshDrag->SetActive(true);
    second->SetEnabled(false);
    third->SetEnabled(false);
    sw->EnableScript(child);
    EXPECT_FALSE(lips->enabled());
    EXPECT_FALSE(lips->burshDrag->activeSelf());
    EXPECT_EQ(third->enabled(), child == 2);
    EXPECT_EQ(second->enabled(), child != 2);
  }
}

TEST_F(Palette, UndoAndClearWorkOnTheirPainterAndDoNothingOnAnEmptyBoard) {
  UiButtonClicks* tools = AddItem(
      "tools", [](UiButtonClicks&) {}, "Undo");
  // The pixels are copied before the calls, so a change made in place in the mask would show up in
  // the comparison.
  const std::vector<Rgba8> before = lips->maskedSpriteTexture()->GetPixels32();
  tools->Undo();
  tools->NullWork();
  EXPECT_EQ(lips->maskedSpriteTexture()->GetPixels32(), before);
  // The two calls that follow have no expectation of their own: the test passes if they return
  // without touching the absent painter.
  tools->commonObject = nullptr;
  tools->Undo();  // a button without its painter does nothing
  tools->TextureNull();
}

}  // namespace
}  // namespace lip::test
