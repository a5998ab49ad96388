// The photo variant of the animation events: its frame shows the captured screenshot read back
// from the data folder, tolerating a file that does not decode for a few frames.
#include <gtest/gtest.h>

#include <vector>

#include "flow/animation_function_calling.h"
#include "match_fixture.h"
#include "photo/main_share.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/sprite.h"
#include "platform/scene/png.h"
#include "platform/temp_folder.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace lip::test {
namespace {

// Drives the photo flow with a replaced screen capture: Photo has the capture write a file into a
// temporary data folder, waits about a second and a half, reads the file back and shows it in the
// display's image. The callback also records what was visible at the moment of capture. Build must
// run before a test touches the nodes, as it creates them and fills the pointers. The picture's
// sides differ, so swapped width and height would be noticed.
constexpr int kShotWidth = 36, kShotHeight = 64;

class ScreenshotFrame : public MatchTest {
 protected:
  // Some tests call SetUp and TearDown again for each case to get a new engine, so both have to
  // bear being repeated. The node pointers from an earlier Build are stale afterwards.
  void SetUp() override {
    MatchTest::SetUp();
    AnimationFunctionCalling::ResetPhotoForTests();
    GetDevice().SetDataFolder(data_.path());
  }
  void TearDown() override {
    // The default folder is put back here, before the temporary one is removed along with the
    // fixture.
    GetDevice().SetDataFolder(Device::DefaultDataFolder());
    MatchTest::TearDown();
  }

  void Build(bool freeHand) {
    Node* root = engine().CreateNode("Level");
    finger = root->AddChild("Finger");
    display = root->AddChild("Display");
    shown = display->AddComponent<Image>();
    display->AddChild("Shade");
    display->AddChild("Caption")->SetActive(false);
    display->SetActive(false);
    share = AddSharePanel(root);
    panel = share->node()->parent();
    strip = root->AddChild("BlackPatii");
    Node* cam = root->AddChild("Camera");
    icon = cam->AddComponent<Image>();
    calling = cam->AddComponent<AnimationFunctionCalling>();
    calling->freeHand = freeHand;
    calling->finger = finger;
    calling->particals = display;
    calling->share = panel;
    engine().RunFrames(1);  // the share panel hides itself
  }

  // The capture writes what the player sees: a picture of the given bytes, or a real PNG.
  void CaptureWrites(std::vector<uint8_t> bytes) {
    // The bytes are captured by value because the callback runs later, inside Photo, when the
    // argument is gone.
    photo::SetScreenCapture([this, bytes](const std::filesystem::path& path) {
      capturedIcon = icon->enabled();
      capturedStrip = strip->activeInHierarchy();
      WriteFileBytes(path, bytes);
    });
  }
  static std::vector<uint8_t> Picture() {
    std::vector<Rgba8> texels(size_t{kShotWidth} * kShotHeight, Rgba8{200, 90, 120, 255});
    return EncodePng(texels, kShotWidth, kShotHeight);
  }
  // The lookup uses the full path, so Build must have run and its root must keep the name Level. A
  // null name clears the selection.
  void Select(const char* name) {
    EventSystem::Get().SetSelected(name ? engine().FindNode(std::string("Level/SharePanel/") + name)
                                        : nullptr);
  }

  testing::TempFolder data_;
  Node *finger = nullptr, *display = nullptr, *panel = nullptr, *strip = nullptr;
  Image *icon = nullptr, *shown = nullptr;
  MainShare* share = nullptr;
  AnimationFunctionCalling* calling = nullptr;
  // Both start as true, so the expectations of false also fail if the capture was never called.
  bool capturedIcon = true, capturedStrip = true;
};

TEST_F(ScreenshotFrame, ShowsTheCapturedPictureAfterTheWait) {
  Build(false);
  CaptureWrites(Picture());
  LogCapture log;
  calling->Photo();
  EXPECT_FALSE(capturedIcon);
  EXPECT_FALSE(capturedStrip);
  EXPECT_EQ(share->lips.get(), finger);
  // With the time scale at 0 a wait in game time would never end. The frame has to be closed at
  // 1.4 s and open at 1.6 s all the same.
  engine().SetTimeScale(0);  // real time
  Run(1.4f);
  EXPECT_FALSE(display->activeSelf());
  Run(0.2f);
  ASSERT_TRUE(display->activeSelf());
  EXPECT_TRUE(log.Contains("Image load success: True"));
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(display->child(1)->activeSelf());
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_FALSE(icon->enabled());  // the icon comes back when the frame closes
  auto sprite = shown->overrideSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect, (IntRect{0, 0, kShotWidth, kShotHeight}));
  EXPECT_EQ(sprite->pivot.x, 0.0f);
  EXPECT_EQ(sprite->pivot.y, 0.0f);
  EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
  EXPECT_EQ(sprite->texture->GetPixel32(0, 0), (Rgba8{200, 90, 120, 255}));
}

// All three pictures go off at once with the photo, and one returns when the frame opens.
// AddSharePanel fills the list as Share, no-thankx, cross, so index 2 is the cross.
TEST_F(ScreenshotFrame, FreeStyleLeavesOnlyTheThirdPanelButtonUsable) {
  Build(true);
  CaptureWrites(Picture());
  calling->Photo();
  for (const auto& b : share->otherButtons1) EXPECT_FALSE(b->enabled());
  engine().SetTimeScale(0);
  Run(1.6f);
  ASSERT_TRUE(display->activeSelf());
  EXPECT_FALSE(share->otherButtons1[0]->enabled());
  EXPECT_FALSE(share->otherButtons1[1]->enabled());
  EXPECT_TRUE(share->otherButtons1[2]->enabled());
}

// A file still being written decodes a few frames late; one that never decodes, or is not there,
// opens nothing and stops trying.
TEST_F(ScreenshotFrame, RetriesDecodingTenTimesOnePerFrame) {
  // Starts like a PNG but breaks off, so the file can be read and still does not decode.
  const std::vector<uint8_t> damaged = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
  struct Case {
    const char* what;
    int goodAfterFrames;  // -1: the file stays damaged
    bool opens;
  };
  for (const Case& c : {Case{"readable on the last try", 9, true}, Case{"one frame too late", 10, false},
                        Case{"never readable", -1, false}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    Build(false);
    CaptureWrites(damaged);
    LogCapture log;
    calling->Photo();
    // Up to the frame of the first attempt, which ends the wait.
    for (int frame = 0; frame < 200 && log.Count("png 'screenshotmygame.png'") == 0; ++frame)
      engine().RunFrames(1);
    // Exactly one failure marks the first attempt, from which the frames below are counted.
    ASSERT_EQ(log.Count("png 'screenshotmygame.png'"), 1u);
    // Frame n makes attempt n + 1. A good file written before frame 9 is met by the tenth and last
    // attempt; written before frame 10 it comes too late. Twenty frames run well past the limit.
    for (int frame = 1; frame <= 20 && !display->activeSelf(); ++frame) {
      if (frame == c.goodAfterFrames) WriteFileBytes(photo::PhotoPath(), Picture());
      engine().RunFrames(1);
    }
    EXPECT_EQ(display->activeSelf(), c.opens);
    EXPECT_EQ(panel->activeSelf(), c.opens);
    EXPECT_EQ(strip->activeSelf(), c.opens);
    TearDown();
  }
}

// The capture writes nothing and the data folder is new, so there is no file at all. The 2 s cover
// the wait and the attempts after it.
TEST_F(ScreenshotFrame, MissingFileOpensNothing) {
  Build(false);
  photo::SetScreenCapture([](const std::filesystem::path&) {});
  LogCapture log;
  calling->Photo();
  Run(2.0f);
  EXPECT_FALSE(display->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log.Contains("cannot be read"));
}

// CameraEnd acts on the selected button: with none it changes nothing, the cross closes the frame
// and the panel, and no-thankx also brings the icon back. CameraEndMainShare closes the display
// for both buttons.
TEST_F(ScreenshotFrame, ClosingButtons) {
  struct Case {
    const char* selected;
    bool frameShown, panelShown, iconBack;
  };
  for (const Case& c : {Case{nullptr, true, true, false}, Case{"cross", false, false, false},
                        Case{"no-thankx", false, false, true}}) {
    SCOPED_TRACE(c.selected ? c.selected : "nothing selected");
    SetUp();
    Build(false);
    // The state of an open photo is set by hand, so no capture or wait is needed.
    display->SetActive(true);
    panel->SetActive(true);
    icon->SetEnabled(false);
    Select(c.selected);
    calling->CameraEnd();
    EXPECT_EQ(display->activeSelf(), c.frameShown);
    EXPECT_EQ(panel->activeSelf(), c.panelShown);
    EXPECT_EQ(icon->enabled(), c.iconBack);
    // Shown again, since CameraEnd may have closed it and the second call needs something to
    // close.
    display->SetActive(true);
    calling->CameraEndMainShare();
    EXPECT_EQ(display->activeSelf(), c.selected == nullptr);
    TearDown();
  }
}

}  // namespace
}  // namespace lip::test
