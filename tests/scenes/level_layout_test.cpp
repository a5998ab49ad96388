// The level on screens of other shapes: the face picture of the interface and the lips painted in
// the world must stay on top of each other, or the player paints beside the face's mouth.
#include "platform/ui/image.h"
#include "platform/ui/picture.h"
#include "selection_scene.h"
#include "state/level_folders.h"

namespace lip::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

class LevelLayout : public SelectionContentScene, public ::testing::WithParamInterface<Shape> {
 protected:
  void EnterFirstGalaxyLevelAtThisShape() {
    Load("04 ScreenSelection 1");
    Screen::SetSize(GetParam().width, GetParam().height);
    Frames(1);
    Tap("Canvas/Modes/Galaxy/Scroll/Grid/Level 1");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "05 MatchingPlay");
    Wait(3.2f);
  }
};

TEST_P(LevelLayout, TheFacePictureAndThePaintedLipsLineUp) {
  EnterFirstGalaxyLevelAtThisShape();
  Node* level = Find("Level");
  ASSERT_NE(level, nullptr);
  Node* canvas = level->child(0);
  Node* lips = level->child(1);
  ASSERT_TRUE(canvas && canvas->child(1) && lips && lips->childCount() > 0);
  const Rect face = ScreenRectOf(*canvas->child(1));                      // the 720 x 1680 face picture
  const Rect mouth = ScreenRectOf(*lips->child(lips->childCount() - 1));  // the world's lips
  // On the picture the lips span x 180..540 and y 590..770 of 720 x 1680 (the reference 720 x 1280
  // with 200 px above and below), from the bottom left.
  const float s = face.h / 1680;
  EXPECT_NEAR(mouth.x, face.x + 180 * s, 1.5f);
  EXPECT_NEAR(mouth.y, face.y + 590 * s, 1.5f);
  EXPECT_NEAR(mouth.w, 360 * s, 1.5f);
  EXPECT_NEAR(mouth.h, 180 * s, 1.5f);
}

// Beside the face picture of a wider screen (a tablet, a landscape window) or above and below it
// on a taller one, the chosen face's own backdrop carries on to every edge, not a flat band.
TEST_P(LevelLayout, TheFacesBackdropReachesEveryEdgeOfTheScreen) {
  AppController::faceSelected = "3";
  EnterFirstGalaxyLevelAtThisShape();
  Node* sides = Find("Level/Canvas/Backdrop");
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides->siblingIndex(), 0u) << "under the face picture";
  const std::shared_ptr<Sprite> picture = PictureOf(sides);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture, GetResources().LoadSprite(FaceSidesPath("3")));
  const Rect r = ScreenRectOf(*sides);
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  EXPECT_TRUE(r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= w - 0.5f && r.yMax() >= h - 0.5f)
      << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

// The result screen after the photo frame was closed with its close button: the camera shows
// again on the coin dialog, clear of the reward's amount and of the dialog's buttons.
TEST_F(SelectionContentScene, TheCoinDialogsCameraKeepsClearOfTheRewardAfterTheFrameCloses) {
  EnterFirstGalaxyLevel();
  Find("Level/Screens/CoinDialog")->SetActive(true);  // as the finished level shows it
  Wait(2.0f);                                         // the photo is taken and the frame opens
  ASSERT_TRUE(Shown("Level/Screens/PhotoFrame"));
  Tap("Level/Screens/SharePanel/cross");
  Frames(2);
  ASSERT_FALSE(Shown("Level/Screens/PhotoFrame"));
  Node* camera = Find("Level/Screens/CoinDialog/Camera");
  ASSERT_TRUE(camera->GetComponent<Image>()->enabled());
  const Rect c = ScreenRectOf(*camera);
  auto clear = [&](const char* path) {
    const Rect o = ScreenRectOf(*Find(path));
    const bool overlap = c.x < o.x + o.w && o.x < c.x + c.w && c.y < o.y + o.h && o.y < c.y + c.h;
    EXPECT_FALSE(overlap) << path;
  };
  for (const char* other : {"Level/Screens/CoinDialog/Reward/Amount", "Level/Screens/CoinDialog/Reward/Coin",
                            "Level/Screens/CoinDialog/Collect", "Level/Screens/CoinDialog/Title"})
    clear(other);
}

// While the camera hides for the photo, the coin dialog says "Smile!" in its place rather than
// showing a hole; the camera, drawn over it, covers it once it shows again.
TEST_F(SelectionContentScene, WhileTheCameraHidesForThePhotoTheDialogSmilesInItsPlace) {
  EnterFirstGalaxyLevel();
  Find("Level/Screens/CoinDialog")->SetActive(true);
  Frames(2);
  Node* camera = Find("Level/Screens/CoinDialog/Camera");
  ASSERT_FALSE(camera->GetComponent<Image>()->enabled()) << "the photo is being taken";
  Node* smile = Find("Level/Screens/CoinDialog/Smile");
  ASSERT_NE(smile, nullptr);
  EXPECT_TRUE(smile->activeInHierarchy());
  const Rect c = ScreenRectOf(*camera), s = ScreenRectOf(*smile);
  EXPECT_TRUE(s.x >= c.x && s.xMax() <= c.xMax() && s.y >= c.y && s.yMax() <= c.yMax());
  EXPECT_LT(smile->siblingIndex(), camera->siblingIndex()) << "under the camera";
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLayout,
                         ::testing::Values(Shape{"phone", 720, 1280}, Shape{"tall", 720, 1560},
                                           Shape{"tall_9x20", 1080, 2400}, Shape{"tablet", 960, 1280},
                                           Shape{"landscape", 1280, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
