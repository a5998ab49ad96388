// What the photos show, on the game's own content: the photo a player keeps (and the gallery's
// copy of it) is the look alone, the face with what was painted and placed on it; the shared
// picture is the frame's card with the look in it. Neither shows a button, a dialog, a brush, a
// sticker's handles, a bar or a particle. The screen's pictures are recorded as the draw lists
// they are made from. A share whose picture cannot be written says so and, in free style, gives
// the board back.
#include <fstream>
#include <memory>
#include <vector>

#include "paint/color_appear.h"
#include "photo/camera_click.h"
#include "platform/device/device.h"
#include "platform/device/screen_capture.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/share_sheet.h"
#include "platform/temp_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/toast.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

class RecordingSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { requests.push_back(request); }
  std::vector<ShareRequest> requests;
};

class PhotoLook : public SelectionContentScene {
 protected:
  void SetUp() override {
    SelectionContentScene::SetUp();
    GetDevice().SetDataFolder(folder.path() / "data");
    GetDevice().SetCacheFolder(folder.path() / "cache");
    auto sheet = std::make_unique<RecordingSheet>();
    shared = sheet.get();
    SetShareSheet(std::move(sheet));
    engine.Module<DrawListBuilder>();
    ScreenCapture& capture = engine.Module<ScreenCapture>();
    capture.SetDeliverNextFrame(true);
    // The whole screen is the list just drawn; a part of it, that list with only what it keeps.
    capture.SetFrameReader([this](CapturedFrame& f) {
      pictures.push_back(engine.Module<DrawListBuilder>().lastList());
      subjects.emplace_back();
      return Small(f);
    });
    capture.SetSubjectReader([this](const ScreenCapture::Subject& subject, CapturedFrame& f) {
      pictures.emplace_back();
      engine.Module<DrawListBuilder>().BuildOf(subject, pictures.back());
      subjects.push_back(subject);
      return Small(f);
    });
  }
  void TearDown() override { SetShareSheet(nullptr); }

  static bool Small(CapturedFrame& f) {
    f.width = f.height = 4;
    f.texels.assign(16, Rgba8{255, 255, 255, 255});
    return true;
  }
  // The picture the node shows.
  const Texture* TextureOf(const std::string& path) {
    auto sprite = PictureOf(Find(path));
    EXPECT_TRUE(sprite && sprite->texture) << path << " shows nothing";
    return sprite ? sprite->texture.get() : nullptr;
  }
  static bool Draws(const DrawList& list, const Texture* t) {
    for (const DrawItem& item : list.items)
      if (t && item.texture.get() == t) return true;
    return false;
  }
  // Expects the picture to draw each of `shown` and none of `hidden` (node paths).
  void ExpectPicture(const DrawList& picture, const std::vector<std::string>& shown,
                     const std::vector<std::string>& hidden) {
    ASSERT_FALSE(picture.items.empty());
    for (const std::string& path : shown)
      EXPECT_TRUE(Draws(picture, TextureOf(path))) << path << " is missing";
    for (const std::string& path : hidden) {
      Node* n = Find(path);
      ASSERT_TRUE(n && n->activeInHierarchy()) << path << " is not on the screen: nothing to leave out";
      EXPECT_FALSE(Draws(picture, TextureOf(path))) << path << " is in the picture";
    }
  }

  // Paints the lips of the free-style board with its brush.
  void PaintFreeStyleLips() {
    Node* brush = Find("Brushes/ColorBrush");
    DownAt({360 + brush->position().x * 100, 640 + brush->position().y * 100});
    for (float x : {-1.2f, 1.2f, -1.0f, 1.0f}) MoveTo({360 + x * 100, 640 + (-1.5f - 1.2f) * 100}, 12);
    Up();
    Wait(0.7f);
  }

  // Paints both steps of the first galaxy level with the answer and waits for its photo.
  void PlayFirstGalaxyLevelToItsPhoto() {
    EnterFirstGalaxyLevel();
    Tap("Level/Canvas/Steps/Step 1/Swatches/galaxy");
    for (int step = 1; step <= 2; ++step) {
      Wait(1.2f);
      const Rect rest = ScreenRectOf(*Find("Level/BrushHolder/Brush/Rest"));
      DownAt({rest.x + rest.w / 2, rest.y + rest.h / 2});
      const Rect lips = ScreenRectOf(*Find("Level/Lips/Layer " + std::to_string(step) + "/Paint"));
      for (int row = 0; row < 16; ++row) {
        const float y = lips.y + lips.h * (0.12f + 0.05f * row) - lips.h / 1.8f * 1.2f;
        MoveTo({lips.x + lips.w * (row % 2 ? 0.95f : 0.05f), y}, 4);
        MoveTo({lips.x + lips.w * (row % 2 ? 0.05f : 0.95f), y}, 10);
      }
      Up();
    }
    for (int i = 0; i < 400 && pictures.empty(); ++i) Frames(1);
  }
  // A file stands where the cache folder should be: no picture can be written there.
  void CacheCannotTakeFiles() {
    std::ofstream(folder.path() / "no folder") << "a file";
    GetDevice().SetCacheFolder(folder.path() / "no folder" / "cache");
  }
  bool Told() { return Toast::Get().shown().find("could not be saved") != std::string::npos; }

  lip::testing::TempFolder folder;
  RecordingSheet* shared = nullptr;
  std::vector<DrawList> pictures;
  std::vector<ScreenCapture::Subject> subjects;
};

TEST_F(PhotoLook, AFreeStylePhotoAndItsShareShowTheLookWithoutBrushHandlesOrButtons) {
  Load("06 FreeHand");
  Wait(3.0f);
  // Lips painted, a sticker placed and still selected (its handles show), the brush back at rest.
  PaintFreeStyleLips();
  Tap("Canvas/Bars/Bottom/Tools/TabBar/Tabs/StickerTab");
  Tap("Canvas/Bars/Bottom/Tools/Panels/StickerPanel/Stickers/1");
  Tap("Canvas/Bars/Bottom/Tools/TabBar/Tabs/LipsTab");
  Wait(0.7f);
  const std::string sticker = "Look/Painters/Decorations/Stickers/Sticker 1";
  const std::vector<std::string> look = {"Look/Face", "Look/Painters/LipsColour", sticker};
  const std::vector<std::string> tools = {"Brushes/ColorBrush/Picture", "Swatch", sticker + "/Frame/Delete",
                                          sticker + "/Frame/Edit"};

  Tap("Canvas/Top/Camera");
  Frames(2);
  ASSERT_EQ(pictures.size(), 1u) << "the photo";
  ExpectPicture(pictures[0], look, tools);

  Wait(1.7f);
  ASSERT_TRUE(Shown("Canvas/PhotoFrame"));
  Tap("Canvas/Bottom/SharePanel/Share");
  Frames(2);
  ASSERT_EQ(pictures.size(), 2u) << "the shared picture";
  ASSERT_EQ(shared->requests.size(), 1u);
  // The look now sits in the frame.
  const std::string framed = "Canvas/PhotoFrame/LipsHolder/";
  ExpectPicture(pictures[1], {"Canvas/PhotoFrame/Card", framed + look[0], framed + look[1], framed + sticker},
                {framed + sticker + "/Frame/Delete"});
  // The frame's sparkles share their picture with a charm of the look: told apart by node.
  ASSERT_TRUE(subjects[1]);
  for (const char* around : {"Canvas/PhotoFrame/Shade", "Canvas/PhotoFrame/Sparkles/Sparkle"})
    EXPECT_FALSE(subjects[1](*Find(around)->GetComponent<Image>())) << around << " is in the picture";
}

TEST_F(PhotoLook, ALevelPhotoAndItsShareShowTheFaceAndLipsWithoutTheGame) {
  PlayFirstGalaxyLevelToItsPhoto();
  // The photo is taken as the result shows, under the confetti, with the top bar and the coin
  // dialog on the screen.
  ASSERT_EQ(pictures.size(), 1u) << "the photo";
  ASSERT_TRUE(subjects[0]) << "the photo is of a part of the screen";
  std::vector<ParticleSystem*> confetti;
  Find("Level/Effects/Finale/Confetti")->GetComponentsInChildren<ParticleSystem>(confetti);
  ASSERT_FALSE(confetti.empty());
  for (const ParticleSystem* p : confetti) EXPECT_FALSE(subjects[0](*p)) << "confetti in the photo";
  ExpectPicture(pictures[0], {"Level/Canvas/FaceBackground", "Level/Lips/Layer 1/Paint"},
                {"Level/Canvas/TopBar/Home", "Level/Screens/CoinDialog/Video"});

  Wait(2.0f);
  ASSERT_TRUE(Shown("Level/Screens/PhotoFrame"));
  Tap("Level/Screens/SharePanel/Share");
  Frames(2);
  ASSERT_EQ(pictures.size(), 2u) << "the shared picture";
  ExpectPicture(pictures[1],
                {"Level/Screens/PhotoFrame/Card", "Level/Screens/PhotoFrame/LipsHolder/Lips/Layer 1/Paint"},
                {"Level/Screens/SharePanel/no-thankx", "Level/Screens/SharePanel/cross",
                 "Level/Screens/CoinDialog/Video", "Level/Canvas/TopBar/Home"});
}

// Before and after: a tap lays the bare face beside the finished look, the same size, apart, the
// painted lips riding on the finished one; a second tap puts the card back. A share made while
// comparing is of the finished card alone, as large as before, without the frame's button.
TEST_F(PhotoLook, BeforeAndAfterLaysTheBareFaceBesideTheLookAndTheShareIsTheLookAlone) {
  PlayFirstGalaxyLevelToItsPhoto();
  Wait(2.0f);
  ASSERT_TRUE(Shown("Level/Screens/PhotoFrame"));
  const std::string frame = "Level/Screens/PhotoFrame/";
  const std::string paint = frame + "LipsHolder/Lips/Layer 1/Paint";
  const Rect card = ScreenRectOf(*Find(frame + "Card")), lips = ScreenRectOf(*Find(paint));
  EXPECT_FALSE(Shown(frame + "Before"));

  Tap(frame + "Compare");
  ASSERT_TRUE(Shown(frame + "Before"));
  EXPECT_TRUE(Shown(frame + "Captions"));
  EXPECT_EQ(PictureOf(Find(frame + "Before")), PictureOf(Find(frame + "Card"))) << "the bare face";
  const Rect before = ScreenRectOf(*Find(frame + "Before")), after = ScreenRectOf(*Find(frame + "Card"));
  EXPECT_LE(before.xMax(), after.x + 0.5f) << "side by side";
  EXPECT_GE(before.x, -0.5f);
  EXPECT_LE(after.xMax(), 720.5f);
  EXPECT_NEAR(before.w, after.w, 0.5f);
  EXPECT_NEAR(before.y, after.y, 0.5f);
  EXPECT_LT(after.w, card.w);
  // The lips keep their spot on the shrunk card: their centre moves and shrinks with it.
  const Rect small = ScreenRectOf(*Find(paint));
  const float k = after.w / card.w;
  EXPECT_NEAR(small.x + small.w / 2, after.x + after.w / 2 + (lips.x + lips.w / 2 - card.x - card.w / 2) * k,
              1);
  EXPECT_NEAR(small.y + small.h / 2, after.y + after.h / 2 + (lips.y + lips.h / 2 - card.y - card.h / 2) * k,
              1);
  EXPECT_NEAR(small.w, lips.w * k, 1);
  Tap(frame + "Compare");
  EXPECT_FALSE(Shown(frame + "Before"));
  const Rect back = ScreenRectOf(*Find(frame + "Card")), lipsBack = ScreenRectOf(*Find(paint));
  EXPECT_NEAR(back.x, card.x, 0.5f);
  EXPECT_NEAR(back.w, card.w, 0.5f);
  EXPECT_NEAR(lipsBack.x, lips.x, 0.5f);
  EXPECT_NEAR(lipsBack.w, lips.w, 0.5f);

  Tap(frame + "Compare");
  ASSERT_TRUE(Shown(frame + "Before"));
  Tap("Level/Screens/SharePanel/Share");
  Frames(2);
  EXPECT_FALSE(Shown(frame + "Before"));
  EXPECT_NEAR(ScreenRectOf(*Find(frame + "Card")).w, card.w, 0.5f);
  ASSERT_EQ(pictures.size(), 2u) << "the shared picture";
  ExpectPicture(pictures[1], {frame + "Card", paint}, {frame + "Compare"});
}

// A camera with no look to show takes the whole screen, as before; a share with the frame closed
// (the panel as a prompt in the middle of a level) shares the look, the open frame its card.
TEST_F(PhotoLook, TheSubjectFollowsWhatTheSceneNamesAndWhetherTheFrameIsOpen) {
  CameraClick* camera = engine.CreateNode("Camera")->AddComponent<CameraClick>();
  EXPECT_FALSE(camera->LookSubject());
  EXPECT_FALSE(camera->ShareSubject());
  Node* lips = engine.CreateNode("Lips");
  const SpriteRenderer* paint = lips->AddChild("Paint")->AddComponent<SpriteRenderer>();
  Node* frame = engine.CreateNode("Frame");
  const SpriteRenderer* card = frame->AddChild("Card")->AddComponent<SpriteRenderer>();
  const SpriteRenderer* bar = engine.CreateNode("Bar")->AddComponent<SpriteRenderer>();
  frame->SetActive(false);
  camera->lips = lips;
  camera->ShowImage = frame;
  const ScreenCapture::Subject closed = camera->ShareSubject();
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed(*paint));
  EXPECT_FALSE(closed(*bar));
  EXPECT_FALSE(closed(*card));
  frame->SetActive(true);
  const ScreenCapture::Subject open = camera->ShareSubject();
  EXPECT_TRUE(open(*card));
  EXPECT_FALSE(open(*paint)) << "the lips are not in the frame yet";
  EXPECT_FALSE(open(*bar));
}

// The cache folder cannot take the picture (a file stands where its folder should be): the player
// reads why, and the board is back as before the photo, the look on the face with its paint, the
// bars, the camera; the next photo shares.
TEST_F(PhotoLook, AFreeStyleShareThatCannotBeWrittenSaysSoAndGivesTheBoardBack) {
  Load("06 FreeHand");
  Wait(3.0f);
  PaintFreeStyleLips();
  const int painted = [&] {
    int n = 0;
    for (Rgba8 t :
         Find("Look/Painters/LipsColour")->GetComponent<ColorAppear>()->maskedSpriteTexture()->texels())
      n += t.a != 0;
    return n;
  }();
  ASSERT_GT(painted, 2000);
  const Vec3 lookAt = Find("Look")->position();
  Tap("Canvas/Top/Camera");
  Wait(1.7f);
  ASSERT_TRUE(Shown("Canvas/PhotoFrame"));
  CacheCannotTakeFiles();
  Tap("Canvas/Bottom/SharePanel/Share");
  Wait(3.0f);

  EXPECT_TRUE(Told()) << Toast::Get().shown();
  EXPECT_TRUE(shared->requests.empty());
  EXPECT_EQ(engine.activeSceneName(), "06 FreeHand");
  EXPECT_FALSE(Shown("Canvas/PhotoFrame"));
  EXPECT_FALSE(Shown("Canvas/Bottom/SharePanel"));
  EXPECT_TRUE(Shown("Canvas/Bars"));
  EXPECT_TRUE(Find("Canvas/Top/Camera")->GetComponent<Image>()->enabled());
  Node* look = engine.FindNode("Look");
  ASSERT_NE(look, nullptr) << "the look is back on the board";
  EXPECT_EQ(look->parent(), nullptr);
  EXPECT_EQ(look->position(), lookAt);
  EXPECT_EQ(look->localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(Find("Look/Anchor")->activeSelf());
  int still = 0;
  for (Rgba8 t :
       Find("Look/Painters/LipsColour")->GetComponent<ColorAppear>()->maskedSpriteTexture()->texels())
    still += t.a != 0;
  EXPECT_EQ(still, painted) << "nothing painted is lost";
  EXPECT_NE(engine.FindNode("Canvas/Bottom/SharePanel/Share"), nullptr)
      << "the share button is back in its panel";

  // The board paints on, and a photo with a cache that takes the picture shares and starts afresh.
  GetDevice().SetCacheFolder(folder.path() / "cache");
  Tap("Canvas/Top/Camera");
  Wait(1.7f);
  ASSERT_TRUE(Shown("Canvas/PhotoFrame"));
  EXPECT_TRUE(Shown("Canvas/Bottom/SharePanel/no-thankx"));
  Tap("Canvas/Bottom/SharePanel/Share");
  Wait(2.5f);
  EXPECT_EQ(shared->requests.size(), 1u);
  EXPECT_TRUE(Sent("FreeStyle_Share"));
}

// In a level a share that cannot be written is told too, and the level ends as after any share.
TEST_F(PhotoLook, ALevelShareThatCannotBeWrittenIsToldAndTheNextLevelFollows) {
  PlayFirstGalaxyLevelToItsPhoto();
  Wait(2.0f);
  ASSERT_TRUE(Shown("Level/Screens/PhotoFrame"));
  const int progress = GetPrefs().GetInt("galaxy/galaxy");
  CacheCannotTakeFiles();
  Tap("Level/Screens/SharePanel/Share");
  Frames(3);
  EXPECT_TRUE(Told()) << Toast::Get().shown();
  EXPECT_TRUE(shared->requests.empty());
  Wait(1.2f);
  // The level was counted when its last step was done; the failed share counts it no second time.
  EXPECT_EQ(GetPrefs().GetInt("galaxy/galaxy"), progress);
  EXPECT_EQ(AppController::currentLevelSelected, 2);
  EXPECT_TRUE(Told()) << "the message stays over the next level";
}

}  // namespace
}  // namespace lip::test
