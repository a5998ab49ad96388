// Sharing the finished face: the picture written as the share sheet wants it, the desktop sheet
// copying it into the pictures folder under a name of its own, and what follows the share.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "photo/camera_click.h"
#include "photo/main_share.h"
#include "platform/core/file_bytes.h"
#include "platform/device/screen_capture.h"
#include "platform/scene/png.h"
#include "platform/services/share_sheet.h"
#include "platform/temp_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/toast.h"
#include "services_fixture.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

class ShareTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    GetDevice().SetCacheFolder(cache.path() / "cache");
    setenv("XDG_PICTURES_DIR", (pictures.path() / "Pictures").c_str(), 1);
    auto sheet = std::make_unique<DesktopShareSheet>();
    desktop = sheet.get();
    SetShareSheet(std::move(sheet));
    // A screen of one colour, 24 x 16, as the front end would read it.
    engine.Module<ScreenCapture>().SetFrameReader([](CapturedFrame& f) {
      f.width = 24;
      f.height = 16;
      f.texels.assign(24 * 16, Rgba8{200, 40, 90, 255});
      return true;
    });
    engine.Module<ScreenCapture>().SetDeliverNextFrame(true);
  }
  void TearDown() override {
    unsetenv("XDG_PICTURES_DIR");
    SetShareSheet(nullptr);
    ServicesTest::TearDown();
  }

  // The share button of a panel: the button before it, and the panel's hidden entry.
  MainShare* Panel(bool freeShare) {
    Node* panel = engine.CreateNode("SharePanel");
    panel->AddChild("NoThanks")->AddComponent<Image>();
    Node* button = panel->AddChild("Share");
    button->AddComponent<Image>();
    MainShare* share = button->AddComponent<MainShare>();
    share->freeShare = freeShare;
    share->once = true;
    share->shareBody = "https://lipstudio.example/store/lipstudio";
    Node* first = engine.CreateNode("Frame");
    share->gm = {first};
    Frames(1);
    return share;
  }
  std::filesystem::path Saved() { return pictures.path() / "Pictures" / DesktopShareSheet::kSubfolder; }

  lip::testing::TempFolder cache, pictures;
  DesktopShareSheet* desktop = nullptr;
};

TEST_F(ShareTest, ALevelShareWritesAnRgbPictureSharesItAndCompletesTheLevel) {
  AppController::folderlevelName = "galaxy/galaxy";
  AppController::currentLevelSelected = 2;
  AppController::levelName = "03 Level/galaxy/galaxy";
  CasualSelect::SpecialOrMatching = "Matching";
  GetPrefs().SetInt("galaxy/galaxy", 2);
  MainShare* share = Panel(false);
  // The level's photo frame is open: this share ends the level.
  Node* camera = engine.CreateNode("Camera");
  share->camera = camera;
  camera->AddComponent<CameraClick>()->GetPhoto();
  share->ShareClick();
  EXPECT_TRUE(Sent("Matching_Share"));
  EXPECT_TRUE(kit().suppressAppOpen);
  EXPECT_FALSE(share->GetComponent<Image>()->enabled());
  Frames(3);

  const auto file = MainShare::SharedPath();
  ASSERT_TRUE(std::filesystem::exists(file));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes[25], 2) << "PNG colour type 2: RGB without alpha";
  ASSERT_EQ(desktop->requests().size(), 1u);
  EXPECT_EQ(desktop->requests()[0].files[0], file);
  EXPECT_EQ(desktop->requests()[0].subject, share->shareBody);
  EXPECT_EQ(desktop->requests()[0].text, share->shareBody);
  EXPECT_EQ(desktop->lastCopy(), Saved() / "Lip Studio 1.png");
  EXPECT_EQ(GetDevice().openedFolders().back(), Saved());
  // The toast names the folder as the player knows it, never the whole path over the share bar.
  const std::string toast = Toast::Get().shown();
  EXPECT_NE(toast.find(Saved().parent_path().filename().string() + "/Lip Studio\nas Lip Studio 1.png"),
            std::string::npos)
      << toast;
  EXPECT_EQ(toast.find(Saved().string()), std::string::npos) << toast;

  Seconds(1);
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  EXPECT_EQ(GetPrefs().GetInt("galaxy/galaxy"), 3);
  EXPECT_EQ(AppController::currentLevelSelected, 3);
  EXPECT_TRUE(Sent("03 Level/galaxy/galaxy"));
}

// The same panel as a prompt in the middle of a level (no photo frame behind it), or a second tap:
// the face is shared as it is and the level is not completed.
TEST_F(ShareTest, AShareWithNoOpenPhotoFrameCompletesNothing) {
  AppController::folderlevelName = "galaxy/galaxy";
  AppController::currentLevelSelected = 2;
  CasualSelect::SpecialOrMatching = "Matching";
  GetPrefs().SetInt("galaxy/galaxy", 2);
  MainShare* share = Panel(false);
  Node* camera = engine.CreateNode("Camera");
  share->camera = camera;
  camera->AddComponent<CameraClick>();
  share->ShareClick();
  Frames(3);
  EXPECT_EQ(desktop->requests().size(), 1u);
  Seconds(1.5f);
  EXPECT_EQ(GetPrefs().GetInt("galaxy/galaxy"), 2);
  EXPECT_EQ(AppController::currentLevelSelected, 2);
}

TEST_F(ShareTest, AFreeStyleShareReopensAFreshBoardTwoSecondsAfterTheSheet) {
  engine.LoadSceneNow("06 FreeHand");
  BuildDialogs();
  MainShare* share = Panel(true);
  share->FreeShareClick();
  EXPECT_TRUE(Sent("FreeStyle_Share"));
  EXPECT_EQ(share->node()->parent(), nullptr) << "moved to the scene's root";
  EXPECT_FALSE(share->gm[0]->activeSelf());
  Frames(3);
  ASSERT_EQ(desktop->requests().size(), 1u);
  const uint64_t loads = engine.scenesLoaded();
  Seconds(1.8f);
  EXPECT_EQ(engine.scenesLoaded(), loads);
  Seconds(0.4f);
  EXPECT_EQ(engine.scenesLoaded(), loads + 1);
  EXPECT_EQ(engine.activeSceneName(), "06 FreeHand");
  EXPECT_TRUE(AppController::VideoAdCall);
}

TEST_F(ShareTest, TwoSharesKeepTwoPicturesAndAnUnwritableFolderIsToldInTheToast) {
  std::string error;
  const auto picture = cache.path() / "p.png";
  std::ofstream(picture) << "png";
  EXPECT_EQ(DesktopShareSheet::CopyInto(picture, Saved(), error), Saved() / "Lip Studio 1.png");
  EXPECT_EQ(DesktopShareSheet::CopyInto(picture, Saved(), error), Saved() / "Lip Studio 2.png");

  // A pictures folder that cannot be made (a file stands where it would go).
  std::ofstream(pictures.path() / "NotAFolder") << "x";
  setenv("XDG_PICTURES_DIR", (pictures.path() / "NotAFolder").c_str(), 1);
  NativeShare().AddFile(picture).SetSubject("s").SetText("t").Share();
  EXPECT_TRUE(desktop->lastCopy().empty());
  EXPECT_NE(Toast::Get().shown().find("Could not save"), std::string::npos);
  EXPECT_TRUE(GetDevice().openedFolders().empty());
}

// A copy the disk cuts short (a file-size limit stands in for a full disk here; the data folder
// stress script fills a real one) leaves no half picture under a share's name and no temporary
// file, and the next share takes the first name.
TEST_F(ShareTest, ACopyCutShortLeavesNoHalfPicture) {
  const auto picture = cache.path() / "p.png";
  std::ofstream(picture, std::ios::binary) << std::string(60000, 'p');
  std::filesystem::create_directories(Saved());
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{24576, 24576};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool copied = !DesktopShareSheet::CopyInto(picture, Saved(), error).empty();
    _exit(copied ? 1 : error.empty() ? 2 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the cut copy was not reported";
  EXPECT_TRUE(std::filesystem::is_empty(Saved())) << "a half picture or a temporary file is left";
  std::string error;
  EXPECT_EQ(DesktopShareSheet::CopyInto(picture, Saved(), error), Saved() / "Lip Studio 1.png");
  EXPECT_EQ(std::filesystem::file_size(Saved() / "Lip Studio 1.png"), 60000u);
}

TEST(Opener, OnlyAbsoluteFoldersAreHandedOn) {
  Device device;
  std::vector<std::filesystem::path> opened;
  device.SetOpenFolderHook([&](const std::filesystem::path& p) { opened.push_back(p); });
  EXPECT_FALSE(device.OpenFolder("relative/folder"));
  EXPECT_FALSE(device.OpenFolder("/no/such/folder/at/all"));
  EXPECT_FALSE(device.OpenFolder("--help"));
  EXPECT_TRUE(device.OpenFolder(std::filesystem::temp_directory_path()));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace lip::test
