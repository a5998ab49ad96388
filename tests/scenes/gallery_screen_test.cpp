// The gallery screen of the game's content, over a data folder of kept photos: the grid newest
// first with the dates, a tapped photo large with its own picture, share through the share sheet,
// the back key, the close button and a tap beside the card closing the photo, the back key
// leaving; and the friendly text of an empty gallery.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content_scene.h"
#include "flow/first_time_hint.h"
#include "photo/gallery.h"
#include "photo/gallery_screen.h"
#include "platform/core/clock.h"
#include "platform/core/file_bytes.h"
#include "platform/device/device.h"
#include "platform/render/sprite.h"
#include "platform/scene/png.h"
#include "platform/services/share_sheet.h"
#include "platform/temp_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lip::test {
namespace {

namespace fs = std::filesystem;

class RecordedShares : public ShareSheet {
 public:
  explicit RecordedShares(std::vector<ShareRequest>& out) : out_(out) {}
  void Share(const ShareRequest& request) override { out_.push_back(request); }

 private:
  std::vector<ShareRequest>& out_;
};

class GalleryScene : public ContentScene {
 protected:
  void SetUp() override {
    ContentScene::SetUp();
    GetDevice().SetDataFolder(data_.path());
    SetShareSheet(std::make_unique<RecordedShares>(shares_));
  }
  void TearDown() override {
    SetShareSheet(nullptr);
    GetDevice().SetDataFolder(Device::DefaultDataFolder());
  }

  // A phone-sized photo of one colour, kept at the given hour of Christmas Eve.
  void KeepPhoto(Rgba8 colour, int hour) {
    const int w = 360, h = 640;
    const std::vector<Rgba8> texels(static_cast<size_t>(w) * h, colour);
    const fs::path picture = data_.path() / "taken.png";
    ASSERT_TRUE(WriteFileBytes(picture, EncodePng(texels, w, h)));
    ASSERT_TRUE(photo::Gallery::OfDevice().Keep(picture, *DateTime::FromParts(2026, 12, 24, hour, 0, 0)));
  }
  void Open() {
    Load("12 Gallery");
    Wait(1.5f);  // the loading cover goes
  }
  std::shared_ptr<Sprite> PictureOn(const std::string& path) {
    Node* n = Find(path);
    Image* image = n ? n->GetComponent<Image>() : nullptr;
    return image ? image->overrideSprite() : nullptr;
  }
  std::string TextOn(const std::string& path) {
    Node* n = Find(path);
    Text* text = n ? n->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }
  bool Shown(const std::string& path) {
    Node* n = engine.FindNode(path);
    return n && n->activeInHierarchy();
  }

  testing::TempFolder data_;
  std::vector<ShareRequest> shares_;
};

constexpr Rgba8 kRed{220, 40, 60, 255}, kGreen{40, 200, 90, 255}, kBlue{50, 80, 220, 255};
constexpr const char* kGrid = "Canvas/Scroll/Grid/";

// With photos to tap, the gallery's first visit says what a tap does, once.
TEST_F(GalleryScene, TheFirstVisitWithPhotosSaysWhatATapDoesOnce) {
  KeepPhoto({200, 40, 90, 255}, 9);
  Open();
  EXPECT_TRUE(Shown("Canvas/FirstTimeHint/Hint"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kHintGallery), 1);
  Open();
  EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint"));
}

TEST_F(GalleryScene, ShowsThePhotosNewestFirstAndOneLargeToShare) {
  KeepPhoto(kRed, 12);
  KeepPhoto(kGreen, 13);
  KeepPhoto(kBlue, 14);
  Open();
  EXPECT_FALSE(Shown("Canvas/Empty"));
  const Rgba8 newestFirst[] = {kBlue, kGreen, kRed};
  for (int i = 0; i < 3; ++i) {
    const std::string tile = kGrid + std::string("Photo ") + std::to_string(i + 1);
    SCOPED_TRACE(tile);
    ASSERT_TRUE(Shown(tile));
    EXPECT_EQ(TextOn(tile + "/Date"), "24 Dec 2026, " + std::to_string(14 - i) + ":00");
    auto small = PictureOn(tile + "/Picture");
    ASSERT_TRUE(small && small->texture);
    EXPECT_LE(small->texture->width(), 240) << "a tile holds a small copy";
    EXPECT_EQ(small->texture->GetPixel32(5, 5), newestFirst[i]);
  }
  EXPECT_EQ(engine.FindNode(kGrid + std::string("Photo 4")), nullptr);

  Tap(kGrid + std::string("Photo 2"));
  ASSERT_TRUE(Shown("Viewer/Large"));
  auto large = PictureOn("Viewer/Large/Picture");
  ASSERT_TRUE(large && large->texture);
  EXPECT_EQ(large->texture->width(), 360) << "the photo large is the whole picture";
  EXPECT_EQ(large->texture->GetPixel32(100, 100), kGreen);
  EXPECT_EQ(TextOn("Viewer/Large/Date"), "24 Dec 2026, 13:00");

  Tap("Viewer/Large/Share");
  ASSERT_EQ(shares_.size(), 1u);
  ASSERT_EQ(shares_[0].files.size(), 1u);
  EXPECT_EQ(shares_[0].files[0], photo::Gallery::OfDevice().List()[1].file);
  EXPECT_FALSE(shares_[0].subject.empty());

  // The back key: first the large photo closes, then the screen.
  input().PressBack();
  Frames(2);
  EXPECT_FALSE(Shown("Viewer/Large"));
  EXPECT_EQ(engine.activeSceneName(), "12 Gallery");
  Tap(kGrid + std::string("Photo 3"));
  Tap("Viewer/Large/Close");
  EXPECT_FALSE(Shown("Viewer/Large"));
  // A tap on the dimmed grid beside the card closes it too.
  Tap(kGrid + std::string("Photo 3"));
  DownAt({10, 10});
  Up();
  EXPECT_FALSE(Shown("Viewer/Large"));
  input().PressBack();
  Frames(2);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

// A whole photo is slow to read: the first visit keeps a small copy that later visits read.
TEST_F(GalleryScene, ALaterVisitReadsTheSmallCopyTheFirstOneKept) {
  KeepPhoto(kRed, 12);
  Open();
  const photo::Gallery gallery = photo::Gallery::OfDevice();
  const fs::path copy = gallery.SmallCopyOf(gallery.List()[0]);
  auto kept = ReadPngFile(copy);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->width(), 180);
  EXPECT_EQ(kept->GetPixel32(3, 3), kRed);
  const std::vector<Rgba8> marked(180 * 320, kGreen);
  ASSERT_TRUE(WriteFileBytes(copy, EncodePng(marked, 180, 320)));
  Open();
  EXPECT_EQ(PictureOn(kGrid + std::string("Photo 1/Picture"))->texture->GetPixel32(3, 3), kGreen);
}

TEST_F(GalleryScene, AnEmptyGallerySaysWherePhotosComeFrom) {
  Open();
  EXPECT_TRUE(Shown("Canvas/Empty"));
  EXPECT_NE(TextOn("Canvas/Empty/Body").find("photo"), std::string::npos);
  EXPECT_EQ(engine.FindNode(kGrid + std::string("Photo 1")), nullptr);
  Tap("Canvas/Home");
  Wait(0.5f);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

}  // namespace
}  // namespace lip::test
