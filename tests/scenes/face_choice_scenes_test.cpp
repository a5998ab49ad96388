// Choosing the face the way the player does: on the matching selection before a level, and in the
// play scene through the level's face button.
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
  Tap("Level/Canvas/Steps/Step 1/Swatches/sky");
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

}  // namespace
}  // namespace lip::test
