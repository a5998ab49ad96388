// Choosing the face the way the player does: on the matching selection before a level, in the
// play scene through the level's face button, and in free style; each panel ticks the chosen face
// and closes on a tap beside its window.
#include "paint/color_appear.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

constexpr Color kGrey{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

class FaceChoiceScenes : public SelectionContentScene {
 protected:
  // From the matching selection into the first galaxy level, past its loading screen.
  void PlayFirstGalaxyLevel() {
    Tap("Canvas/Modes/Galaxy/Scroll/Grid/Level 1");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "05 MatchingPlay");
    Wait(3.2f);
    ASSERT_FALSE(Shown("Loading"));
  }
};

TEST_F(FaceChoiceScenes, TheFaceChosenBeforeALevelIsTheFaceOfThePlayScene) {
  Load("04 ScreenSelection 1");
  Frames(1);
  EXPECT_FALSE(Shown("FacePanel"));
  Tap("Canvas/FaceButton");
  ASSERT_TRUE(Shown("FacePanel"));
  Button* start = Find("FacePanel/Window/Start")->GetComponent<Button>();
  EXPECT_FALSE(start->interactable) << "no face chosen yet";
  Tap("FacePanel/Window/Start");
  EXPECT_TRUE(Shown("FacePanel"));

  Tap("FacePanel/Window/Faces/Face3");
  EXPECT_EQ(AppController::faceSelected, "3");
  EXPECT_TRUE(start->interactable);
  EXPECT_FALSE(Find("FacePanel/Window/Start")->GetComponent<Image>()->greyscale);
  Tap("FacePanel/Window/Start");
  EXPECT_FALSE(Shown("FacePanel"));
  EXPECT_TRUE(GetAnalytics().events().empty()) << "a face chosen in a menu reports nothing";

  PlayFirstGalaxyLevel();
  EXPECT_TRUE(Shows(Find("Level/Canvas/FaceBackground"), "bg/Faces/3"));
  Node* design = Find("Level")->child(1);
  EXPECT_EQ(PictureOf(design->child(design->childCount() - 1)), GetResources().LoadSprite("bg/Faces/03"));
}

TEST_F(FaceChoiceScenes, TheThirdFaceButtonOfTheLevelChangesOnlyTheFacePictures) {
  Load("04 ScreenSelection 1");
  Frames(1);
  PlayFirstGalaxyLevel();
  ASSERT_EQ(AppController::faceSelected, "1");
  Node* design = Find("Level")->child(1);
  Node* faceSprite = design->child(design->childCount() - 1);
  Node* firstLayer = design->child(0);
  ASSERT_TRUE(firstLayer->activeSelf());
  // No face chosen in this process: the level starts with the first face.
  EXPECT_TRUE(Shows(Find("Level/Canvas/FaceBackground"), "bg/Faces/1"));
  EXPECT_EQ(PictureOf(faceSprite), GetResources().LoadSprite("bg/Faces/01"));
  // A few strokes first: the swatch, then the brush picked up and dragged over the lower lip
  // (it rides 1.2 units above the finger).
  Tap("Level/Canvas/Steps/Step 1/Swatches/emerald");
  DownAt({210, 760});
  MoveTo({200, 280}, 8);
  MoveTo({520, 300}, 25);
  Up();
  ColorAppear* painter = Find("Level/Lips/Layer 1/Paint")->GetComponent<ColorAppear>();
  auto opaque = [&] {
    int n = 0;
    for (Rgba8 t : painter->maskedSpriteTexture()->texels()) n += t.a == 255;
    return n;
  };
  const int painted = opaque();
  ASSERT_GT(painted, 0) << "the strokes reached the lips";
  const float bar = Find("Level/Canvas/Steps/Step 1/Bar")->GetComponent<Image>()->fillAmount();
  GetAnalytics().Clear();

  Tap("Level/Canvas/FaceButton");
  ASSERT_TRUE(Shown("FacePanel"));
  for (const auto& face : Find("FacePanel/Window/Faces")->children())
    EXPECT_FALSE(face->child(0)->activeSelf()) << "face " << face->name() << " is open";

  Tap("FacePanel/Window/Faces/3");
  EXPECT_EQ(AppController::faceSelected, "3");
  EXPECT_FALSE(Shown("FacePanel"));
  const auto& faces = Find("FacePanel/Window/Faces")->children();
  for (size_t i = 0; i < faces.size(); ++i)
    EXPECT_EQ(faces[i]->GetComponent<Button>()->normalColor, i == 2 ? kGrey : kWhite) << "face " << i + 1;
  EXPECT_TRUE(Shows(Find("Level/Canvas/FaceBackground"), "bg/Faces/3"));
  EXPECT_EQ(PictureOf(faceSprite), GetResources().LoadSprite("bg/Faces/03"));
  EXPECT_TRUE(Sent("Matching_FaceId 3"));
  // The level itself goes on where it was.
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  EXPECT_TRUE(firstLayer->activeSelf());
  EXPECT_EQ(opaque(), painted);
  EXPECT_FLOAT_EQ(Find("Level/Canvas/Steps/Step 1/Bar")->GetComponent<Image>()->fillAmount(), bar);
}

// The last choice holds for free style: it opens on the face chosen before (in the grid here, after
// another one in a level), and its panel ticks the face it shows.
TEST_F(FaceChoiceScenes, FreeStyleOpensOnTheLastChosenFaceAndTicksIt) {
  Load("04 ScreenSelection 1");
  PlayFirstGalaxyLevel();
  Tap("Level/Canvas/FaceButton");
  Tap("FacePanel/Window/Faces/3");
  ASSERT_EQ(AppController::faceSelected, "3");
  Load("04 ScreenSelection 1");
  Frames(1);
  Tap("Canvas/FaceButton");
  Tap("FacePanel/Window/Faces/Face5");
  ASSERT_EQ(AppController::faceSelected, "5");

  Load("06 FreeHand");
  Wait(3.0f);
  EXPECT_TRUE(Shows(Find("Look/Face"), "bg/Faces/5"));
  EXPECT_TRUE(Shows(Find("Look/Painters/BareLips"), "bg/Faces/05"));
  Tap("Canvas/Bars/Top/TopBar/FaceButton");
  Frames(1);
  const Rect mark = ScreenRectOf(*Find("FaceCanvas/Window/Chosen"));
  const Rect face5 = ScreenRectOf(*Find("FaceCanvas/Window/Faces/Face5"));
  EXPECT_TRUE(face5.Contains({mark.x + mark.w / 2, mark.y + mark.h / 2})) << "the tick names face 5";

  // A face chosen here is the one the next free style opens on.
  Tap("FaceCanvas/Window/Faces/Face2");
  Load("06 FreeHand");
  Frames(2);
  EXPECT_TRUE(Shows(Find("Look/Face"), "bg/Faces/2"));
  EXPECT_TRUE(Shows(Find("Look/Painters/BareLips"), "bg/Faces/02"));
}

// The three face panels: where the player opens them, and what a choice of the third face presses.
struct FacePanelCase {
  const char* name;
  const char* scene;
  bool inLevel;  // opened from the first galaxy level of the matching selection
  const char* open;
  const char* panel;
  const char* third;
  const char* before;  // the face chosen before the panel opens ("" none)
  const char* marked;  // the face ticked when the panel first opens ("" none: the selection waits
                       // for a choice, free style stands in the first face)
};

class FacePanels : public FaceChoiceScenes, public ::testing::WithParamInterface<FacePanelCase> {
 protected:
  std::string Faces() { return std::string(GetParam().panel) + "/Window/Faces"; }
  Node* Mark() { return Find(std::string(GetParam().panel) + "/Window/Chosen"); }
  bool MarkShown() { return Mark()->activeInHierarchy() && Mark()->GetComponent<Image>()->live(); }
  // The face the tick sits on (its middle inside the face's picture, in the face's top half), or "".
  std::string MarkedFace() {
    const Rect m = ScreenRectOf(*Mark());
    const Vec2 mid{m.x + m.w / 2, m.y + m.h / 2};
    std::string on;
    for (const auto& face : Find(Faces())->children()) {
      const Rect f = ScreenRectOf(*face);
      if (mid.x > f.x && mid.x < f.xMax() && mid.y > f.y + f.h / 2 && mid.y < f.yMax()) {
        EXPECT_EQ(on, "") << "the tick sits on two faces";
        on = face->name();
      }
    }
    return on;
  }
  // A tap low on the dimmed backdrop, below the window.
  void TapBackdrop() {
    const Rect screen = ScreenRectOf(*Find(GetParam().panel)->child(0));
    DownAt({screen.x + screen.w / 2, screen.y + 8});
    Up();
  }
  void Open() {
    Tap(GetParam().open);
    ASSERT_TRUE(Shown(GetParam().panel));
  }
};

TEST_P(FacePanels, TheChosenFaceIsTickedAndATapBesideTheWindowClosesThePanel) {
  const FacePanelCase& c = GetParam();
  AppController::faceSelected = c.before;
  Load(c.scene);
  if (c.inLevel) PlayFirstGalaxyLevel();
  Wait(3.0f);  // past the hint hands and the free style's opening
  const std::string before = c.before;

  Open();
  Frames(1);
  const std::string marked = c.marked;
  EXPECT_EQ(MarkShown(), !marked.empty());
  if (!marked.empty()) {
    EXPECT_EQ(MarkedFace(), marked);
  }
  // A tap on the window itself keeps the panel; a tap beside it closes it and changes no choice.
  Tap(std::string(c.panel) + "/Window/Title");
  EXPECT_TRUE(Shown(c.panel));
  TapBackdrop();
  EXPECT_FALSE(Shown(c.panel));
  EXPECT_EQ(AppController::faceSelected, before);

  Open();
  Tap(Faces() + "/" + c.third);
  EXPECT_EQ(AppController::faceSelected, "3");
  if (Shown(c.panel)) TapBackdrop();  // the selection's panel waits for its start button
  EXPECT_FALSE(Shown(c.panel));
  Open();
  Frames(1);
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(MarkedFace(), c.third) << "the tick moved to the new face";
}

INSTANTIATE_TEST_SUITE_P(
    EveryFacePanel, FacePanels,
    ::testing::Values(FacePanelCase{"Selection", "04 ScreenSelection 1", false, "Canvas/FaceButton",
                                    "FacePanel", "Face3", "", ""},
                      FacePanelCase{"Level", "04 ScreenSelection 1", true, "Level/Canvas/FaceButton",
                                    "FacePanel", "3", "2", "2"},
                      FacePanelCase{"FreeStyle", "06 FreeHand", false, "Canvas/Bars/Top/TopBar/FaceButton",
                                    "FaceCanvas", "Face3", "", "Face1"}),
    [](const ::testing::TestParamInfo<FacePanelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
