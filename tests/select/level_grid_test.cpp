// The level grids as the player meets them: which levels are open, what each button shows, and
// what a click hands to the play scene.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/scroll_rect.h"
#include "select/level_tile_marks.h"
#include "selection_fixture.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

constexpr const char* kMatching = "04 ScreenSelection 1";

bool Shown(Node* n) { return n && n->activeSelf(); }

// Open with a preview: label and lock hidden, the preview nodes shown.
void ExpectPreview(Node* button) {
  SCOPED_TRACE(button->name());
  EXPECT_FALSE(Shown(button->child(0)));
  EXPECT_FALSE(Shown(button->child(1)));
  EXPECT_TRUE(Shown(button->child(2)));
  EXPECT_TRUE(Shown(button->child(3)));
}

void ExpectLocked(Node* button) {
  SCOPED_TRACE(button->name());
  EXPECT_TRUE(Shown(button->child(0)));
  EXPECT_TRUE(Shown(button->child(1)));
  EXPECT_FALSE(Shown(button->child(2)));
  EXPECT_FALSE(Shown(button->child(3)));
}

using LevelGrid = SelectionScene;

TEST_F(LevelGrid, FreshInstallationOpensLevelOneWithItsPreviewAndShowsTheHandOnce) {
  Load(kMatching);
  EXPECT_EQ(GetPrefs().GetInt(keys::kGalaxy), 1);
  EXPECT_EQ(GetPrefs().GetInt(keys::kSweet), 1);

  Node* first = Level("Galaxy", 1);
  ExpectPreview(first);
  CasualSelect* select = first->GetComponent<CasualSelect>();
  ASSERT_EQ(select->preview(), first->child(3));
  const Image* layer = first->child(3)->child(0)->GetComponent<Image>();
  ASSERT_NE(layer->sprite, nullptr);
  EXPECT_EQ(layer->sprite.get(), GetResources().LoadSprite("test/layer1").get());

  for (int t = 2; t <= 17; ++t) {
    Node* b = Level("Galaxy", t);
    ExpectLocked(b);
    EXPECT_EQ(LabelOf(b), "Level " + std::to_string(t));
  }
  ExpectLocked(Level("Patterns", 22));

  Node* hand = first->child(4);
  EXPECT_TRUE(Shown(hand));
  EXPECT_EQ(GetPrefs().GetInt(keys::kHand), 1);
  Load(kMatching);
  EXPECT_FALSE(Shown(Level("Galaxy", 1)->child(4))) << "the hand shows on the first visit only";
}

// A grid behind the one in front does not hold up the first frame: its previews come in as their
// pictures are decoded, and at the latest in the frame its panel first shows.
TEST_F(LevelGrid, PreviewsBehindTheFrontGridAreInPlaceByTheTimeTheyShow) {
  WriteDesign({"nature/nature", 1, 2});
  WriteDesign({"nature/nature", 2, 2});
  GetPrefs().SetInt(keys::kNature, 2);
  Load(kMatching);
  auto expectPictures = [&](int level, int layers) {
    Node* container = Level("Nature", level)->child(3);
    ASSERT_GE(static_cast<int>(container->childCount()), layers);
    for (int k = 0; k < layers; ++k) {
      const Image* layer = container->child(static_cast<size_t>(k))->GetComponent<Image>();
      ASSERT_NE(layer->sprite, nullptr) << "level " << level << " layer " << k + 1;
      EXPECT_EQ(layer->sprite.get(), GetResources().LoadSprite("test/layer" + std::to_string(k + 1)).get());
      EXPECT_TRUE(layer->enabled());
    }
  };
  ExpectPreview(Level("Nature", 1));
  ExpectPreview(Level("Nature", 2));
  Node* panel = Level("Nature", 1)->child(3);
  ASSERT_LT(ScreenRectOf(*panel).w, 1) << "the nature grid waits behind the galaxy one";
  EXPECT_EQ(panel->child(0)->GetComponent<Image>()->sprite, nullptr) << "not taken in the first frame";
  EXPECT_NE(Level("Galaxy", 1)->child(3)->child(0)->GetComponent<Image>()->sprite, nullptr);

  // On the screen: some of it inside the screen's rectangle (it comes in from the right).
  auto shows = [&] { return ShowsOnScreen(*panel); };
  Tap(engine().FindNode("Canvas/Right"));
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    if (!shows()) continue;
    SCOPED_TRACE(frame);
    expectPictures(1, 2);
    expectPictures(2, 2);
  }
  ASSERT_TRUE(shows()) << "the nature grid is in front";
}

// The previews take their pictures from the preview index the content was built with; a level it
// does not list, or an index that cannot be read (one log line), from the level's own template.
TEST_F(LevelGrid, PreviewsReadTheirPicturesFromThePreviewIndex) {
  const struct {
    const char* index;
    std::vector<const char*> first, second;  // the pictures of galaxy levels 1 and 2
    bool logged;
  } cases[] = {
      {R"j({"03 Level/galaxy/galaxy 1 (1)": ["test/layer5", "test/layer6"]})j",
       {"test/layer5", "test/layer6"},
       {"test/layer1", "test/layer2"},
       false},
      {"not json", {"test/layer1"}, {"test/layer1", "test/layer2"}, true},
      {R"j({"03 Level/galaxy/galaxy 1 (1)": [5]})j", {"test/layer1"}, {"test/layer1", "test/layer2"}, false},
  };
  GetPrefs().SetInt(keys::kGalaxy, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    WriteContent("previews.json", c.index);
    LogCapture log;
    Load(kMatching);
    for (const auto& [level, pictures] : {std::pair{1, c.first}, std::pair{2, c.second}}) {
      Node* container = Level("Galaxy", level)->child(3);
      for (size_t k = 0; k < pictures.size(); ++k) {
        const Image* layer = container->child(k)->GetComponent<Image>();
        ASSERT_NE(layer->sprite, nullptr) << "level " << level << " layer " << k;
        EXPECT_EQ(layer->sprite.get(), GetResources().LoadSprite(pictures[k]).get()) << "level " << level;
      }
    }
    EXPECT_EQ(log.Contains("preview index"), c.logged);
  }
}

TEST_F(LevelGrid, ThePointingHandTapsNineTimesAndGoes) {
  Load(kMatching);
  Node* hand = Level("Galaxy", 1)->child(4);
  ASSERT_TRUE(Shown(hand));
  Frames(600);  // ten seconds: eight taps of 1.2 s
  EXPECT_TRUE(Shown(hand));
  Frames(60);  // the ninth
  EXPECT_FALSE(Shown(hand));
  EXPECT_EQ(engine().activeSceneName(), kMatching);
}

TEST_F(LevelGrid, TheProgressKeyOpensThatManyLevels) {
  struct Case {
    int stored;  // completions raise the key by one each: 1 + 3 opens levels 2 to 4
    int open;
  };
  for (const Case c : {Case{1 + 3, 4}, Case{17, 17}, Case{30, 17}}) {
    SCOPED_TRACE(c.stored);
    GetPrefs().SetInt(keys::kGalaxy, c.stored);
    GetTemplates().Clear();
    Load(kMatching);
    for (int t = 1; t <= 17; ++t) {
      Node* b = Level("Galaxy", t);
      if (t <= c.open) {
        // Levels without a design in this root read as open with the plain look.
        EXPECT_FALSE(Shown(b->child(1))) << t;
      } else {
        ExpectLocked(b);
      }
    }
    ExpectPreview(Level("Galaxy", 4));
    ExpectLocked(Level("Nature", 2));
    EXPECT_EQ(GetPrefs().GetInt(keys::kGalaxy), c.stored) << "showing the grid never changes progress";
  }
}

TEST_F(LevelGrid, TenOpenLevelsMoveTheGridToTheTenthRow) {
  struct Case {
    int stored;
    float gridY;
  };
  for (const Case c : {Case{9, 0}, Case{10, 426}, Case{30, 426}}) {
    SCOPED_TRACE(c.stored);
    GetPrefs().SetInt(keys::kGalaxy, c.stored);
    Load(kMatching);
    Node* tenth = Level("Galaxy", 10);
    EXPECT_EQ(LabelOf(tenth), "Level 10");
    EXPECT_EQ(c.stored >= 10, !Shown(tenth->child(1)));
    EXPECT_FLOAT_EQ(tenth->parent()->localPosition().y, c.gridY);
  }
}

TEST_F(LevelGrid, SmallDeviceShowsNoPreviewsAndABlueLabel) {
  GetDevice().SetSystemMemoryMb(1023);
  GetPrefs().SetInt(keys::kGalaxy, 2);
  GetPrefs().SetInt(keys::kAllowMatchDesign, 1);
  Load(kMatching);
  Frames(1);  // destroyed nodes leave the tree at the end of the frame
  for (int t = 1; t <= 17; ++t) {
    Node* b = Level("Galaxy", t);
    ASSERT_EQ(b->Find("Lips"), nullptr) << t;
    ASSERT_EQ(b->Find("Preview"), nullptr) << t;
    EXPECT_EQ(b->GetComponent<CasualSelect>()->preview(), nullptr);
  }
  for (int t : {1, 2}) {
    Node* label = Level("Galaxy", t)->child(0);
    const Vec3 p = label->localPosition();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, -2);
    const Color c = label->GetComponent<Text>()->color;
    EXPECT_FLOAT_EQ(c.r, 0.0625f);
    EXPECT_FLOAT_EQ(c.g, 0.4765625f);
    EXPECT_FLOAT_EQ(c.b, 0.75390625f);
    EXPECT_FALSE(Shown(Level("Galaxy", t)->child(1)));
  }
  Node* locked = Level("Galaxy", 3);
  EXPECT_TRUE(Shown(locked->child(0)));
  EXPECT_TRUE(Shown(locked->Find("Lock")));
  // The hand was found at creation, before the preview nodes went.
  Load(kMatching);
  Frames(1);
  EXPECT_FALSE(Shown(Level("Galaxy", 1)->Find("Hand")));
}

TEST_F(LevelGrid, LockedDesignsShowTheirPreviewUnderLabelAndLock) {
  GetPrefs().SetInt(keys::kAllowMatchDesign, 1);
  Load(kMatching);
  Node* b = Level("Galaxy", 3);
  // Label and lock moved to the end, drawn above the preview.
  EXPECT_EQ(b->child(b->childCount() - 2)->name(), "Label");
  EXPECT_EQ(b->child(b->childCount() - 1)->name(), "Lock");
  EXPECT_TRUE(Shown(b->Find("Label")));
  EXPECT_TRUE(Shown(b->Find("Lock")));
  EXPECT_TRUE(Shown(b->Find("Preview")));
  EXPECT_EQ(b->GetComponent<CasualSelect>()->preview(), b->Find("Preview"));
  ExpectLocked(Level("Galaxy", 5));  // no design in this root: left as the scene made it
}

TEST_F(LevelGrid, ALockedClickOnlyPlaysItsSound) {
  Load(kMatching);
  Tap(Level("Galaxy", 3));
  Frames(2);
  ASSERT_EQ(engine().Module<EventSystem>().currentSelected(), Level("Galaxy", 3))
      << "the touch reached the button";
  EXPECT_TRUE(Level("Galaxy", 3)->GetComponent<SoundSource>()->isPlaying());
  EXPECT_EQ(engine().activeSceneName(), kMatching);
  EXPECT_TRUE(AppController::levelName.empty());
  EXPECT_TRUE(AppController::folderlevelName.empty());
  EXPECT_EQ(AppController::currentLevelSelected, 0);
  EXPECT_TRUE(CasualSelect::SceneWhereYouGo.empty());
  EXPECT_TRUE(CasualSelect::SpecialOrMatching.empty());
  EXPECT_TRUE(GetAnalytics().events().empty());
}

TEST_F(LevelGrid, ATappedLockShakesWithTheLockedSoundAndSettles) {
  Load(kMatching);
  Node* locked = Level("Galaxy", 3);
  Node* lock = locked->Find("Lock");
  EXPECT_EQ(locked->GetComponent<SoundSource>()->clip.get(),
            GetResources().LoadSoundClip("sfx/locked").get());
  Tap(locked);
  Frames(6);
  EXPECT_TRUE(locked->GetComponent<LevelTileMarks>()->shaking());
  EXPECT_GT(std::abs(lock->localEulerAngles().z), 1.0f) << "the lock swings";
  Frames(30);
  EXPECT_FALSE(locked->GetComponent<LevelTileMarks>()->shaking());
  EXPECT_NEAR(lock->localEulerAngles().z, 0.0f, 1e-3f) << "and comes to rest upright";
  EXPECT_EQ(engine().activeSceneName(), kMatching);

  // An open tile has no lock showing: its shake does nothing (its click starts the level).
  LevelTileMarks* open = Level("Galaxy", 1)->GetComponent<LevelTileMarks>();
  open->Shake();
  EXPECT_FALSE(open->shaking());
}

TEST_F(LevelGrid, FinishedLevelsCarryACheckAndEveryTileItsNumber) {
  GetPrefs().SetInt(keys::kGalaxy, 4);  // three levels finished, the fourth open
  Load(kMatching);
  for (int t = 1; t <= 17; ++t) {
    SCOPED_TRACE(t);
    Node* b = Level("Galaxy", t);
    EXPECT_EQ(Shown(b->Find("Check")), t <= 3);
    ASSERT_NE(b->Find("Number/Digits"), nullptr);
    EXPECT_EQ(b->Find("Number/Digits")->GetComponent<Text>()->text, std::to_string(t));
    EXPECT_TRUE(Shown(b->Find("Number"))) << "the number stays over the preview";
  }
  EXPECT_FALSE(Shown(Level("Nature", 1)->Find("Check"))) << "another category's progress is its own";

  // Special levels are played in any order: each tile reads its own done mark, not the count.
  GetPrefs().SetInt(keys::kSpecial, 3);
  GetPrefs().SetInt(std::string(keys::kSpecialDone) + "2", 1);
  GetPrefs().SetInt(std::string(keys::kSpecialDone) + "5", 1);
  Load("11 SpecialSelection");
  for (int t = 1; t <= 21; ++t) EXPECT_EQ(Shown(SpecialLevel(t)->Find("Check")), t == 2 || t == 5) << t;
  EXPECT_EQ(SpecialLevel(21)->Find("Number/Digits")->GetComponent<Text>()->text, "21");
}

TEST_F(LevelGrid, AMatchingLevelHandsItsModeAndNumberToThePlayScene) {
  GetPrefs().SetInt(keys::kGalaxy, 4);
  Load(kMatching);
  Node* fourth = Level("Galaxy", 4);
  EXPECT_EQ(fourth->GetComponent<CasualSelect>()->mode(), "Galaxy");
  Tap(fourth);
  EXPECT_EQ(GetAnalytics().events(), std::vector<std::string>{"Matching_Galaxy_Level 4"});
  EXPECT_EQ(CasualSelect::LevelName, "GalaxyLevel 4");
  EXPECT_EQ(CasualSelect::ModeName, "Galaxy");
  EXPECT_EQ(CasualSelect::SpecialOrMatching, "Matching");
  EXPECT_EQ(CasualSelect::SceneWhereYouGo, kMatching);
  EXPECT_EQ(AppController::levelName, "03 Level/galaxy/galaxy");
  EXPECT_EQ(AppController::folderlevelName, "galaxy/galaxy");
  EXPECT_EQ(AppController::currentLevelSelected, 4);
  EXPECT_EQ(engine().activeSceneName(), "05 MatchingPlay");
}

TEST_F(LevelGrid, EverySpecialLevelIsOpenAndLevelSevenStarts) {
  Load("11 SpecialSelection");
  EXPECT_EQ(GetPrefs().GetInt(keys::kSpecial), 1);
  ExpectPreview(SpecialLevel(7));
  EXPECT_EQ(SpecialLevel(7)->child(3)->childCount(), 4u);
  for (int t = 1; t <= 21; ++t) EXPECT_FALSE(Shown(SpecialLevel(t)->child(1))) << t;

  CasualSelect::SpecialOrMatching = "Matching";  // the last level's context is overwritten
  Tap(SpecialLevel(7));
  EXPECT_EQ(GetAnalytics().events(), std::vector<std::string>{"Special_Level 7"});
  EXPECT_EQ(AppController::levelName, "03 Level/Special/Special");
  EXPECT_EQ(AppController::folderlevelName, "Special/Special");
  EXPECT_EQ(AppController::currentLevelSelected, 7);
  EXPECT_EQ(CasualSelect::SpecialOrMatching, "Special");
  EXPECT_EQ(CasualSelect::SceneWhereYouGo, "11 SpecialSelection");
  EXPECT_EQ(engine().activeSceneName(), "05 MatchingPlay");
}

}  // namespace
}  // namespace lip::test
