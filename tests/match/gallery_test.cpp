// The gallery of kept photos: what it keeps, under which names, in which order, with which dates;
// the setting that turns it off; and a photo whose copy cannot be kept, which must not stop the
// level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "match_fixture.h"
#include "photo/camera_click.h"
#include "photo/gallery.h"
#include "platform/core/clock.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/screen_capture.h"
#include "platform/temp_folder.h"
#include "state/settings.h"

namespace lip::test {
namespace {

namespace fs = std::filesystem;
using photo::Gallery;
using photo::KeptPhoto;

// The parts must form a real date and time, because the result is dereferenced without a check.
DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return *DateTime::FromParts(year, month, day, hour, minute, second);
}

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::vector<uint8_t> bytes;
  ReadFileBytes(file, bytes);
  return bytes;
}

// The temporary stream is closed at the end of its statement, so the content is on disk before the
// path is returned and can be copied straight away.
fs::path WriteFile(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

TEST(GalleryStore, KeepsCopiesNewestFirstWithTheirDatesWhateverTheClockDid) {
  testing::TempFolder dir;
  // Nothing has created this folder yet, and neither constructing the gallery nor listing it needs
  // it to exist.
  const Gallery gallery(dir.path() / "data" / "photos");
  EXPECT_TRUE(gallery.List().empty()) << "no folder yet: an empty gallery";
  const fs::path first = WriteFile(dir.path() / "first.png", "first picture");
  const fs::path second = WriteFile(dir.path() / "second.png", "second picture");

  // The three keeps get the numbers 1, 2 and 3. The third has the earliest date, so an order by
  // date would give 2, 1, 3, while the list must give 3, 2, 1.
  ASSERT_TRUE(gallery.Keep(first, At(2026, 12, 24, 10, 15, 30)));
  ASSERT_TRUE(gallery.Keep(second, At(2026, 12, 24, 11, 0)));
  // The clock went back (a new time zone, a clock set by hand): the photo is still the newest.
  const auto third = gallery.Keep(first, At(2026, 12, 23, 9, 5));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->number, 3);
  // Nothing but the photos: the temporary copies are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(gallery.folder()), fs::directory_iterator()), 3);
  // Not the gallery's: another program's picture, a half copy, names that only look alike.
  for (const char* other : {"holiday.png", ".photo-20261224-120000-9.png.part", "photo-20261324-120000-9.png",
                            "photo-20261224-120000-09.png", "photo-20261224-120000-9.png.png"})
    WriteFile(gallery.folder() / other, "x");

  // The folder now holds eight files, three photos and five others. Among the others are a month
  // 13 and a number written 09, which the gallery would never write itself.
  const std::vector<KeptPhoto> photos = gallery.List();
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos[0].number, 3);
  EXPECT_EQ(photos[0].taken, At(2026, 12, 23, 9, 5));
  EXPECT_EQ(photos[1].taken, At(2026, 12, 24, 11, 0));
  EXPECT_EQ(photos[2].taken, At(2026, 12, 24, 10, 15, 30));
  // The name carries date, time and number: 24 December 2026, 10:15:30, first photo.
  EXPECT_EQ(photos[2].file.filename(), "photo-20261224-101530-1.png");
  EXPECT_EQ(Bytes(photos[1].file), Bytes(second));
  // The first picture was kept twice, which works because Keep copies and leaves its source in
  // place.
  EXPECT_EQ(Bytes(photos[0].file), Bytes(first));
  // The text stops at the minute: the 30 seconds are dropped, not rounded.
  EXPECT_EQ(photo::DateText(photos[2].taken), "24 Dec 2026, 10:15");
}

TEST(GalleryStore, OnlyItsOwnNamesAreRead) {
  struct Case {
    const char* name;
    bool photo;
  };
  for (const Case& c : std::initializer_list<Case>{{"photo-20260101-120000-1.png", true},
                                                   {"photo-20261231-235959-123456789.png", true},
                                                   {"photo-20260229-120000-1.png", false},  // not a leap year
                                                   {"photo-20260101-246000-1.png", false},
                                                   {"photo-20260101-120000-0.png", false},
                                                   {"photo-20260101-120000-1234567890.png", true},
                                                   {"photo-20260101-120000-999999999999999999.png", true},
                                                   {"photo-20260101-120000-1000000000000000000.png", false},
                                                   {"photo-20260101-120000-.png", false},
                                                   {"photo-2026010-1120000-1.png", false},
                                                   {"photo-20260101-120000-1.PNG", false},
                                                   {"photo-20260101-120000-1", false},
                                                   {"../photo-20260101-120000-1.png", false},
                                                   {"photo-20260101-120000-1.png/", false},
                                                   {"", false}}) {
    SCOPED_TRACE(c.name);
    const auto parsed = Gallery::ParseFileName(c.name);
    ASSERT_EQ(parsed.has_value(), c.photo);
    if (c.photo) {
      EXPECT_EQ(Gallery::FileName(parsed->taken, parsed->number), c.name);
    }
  }
}

TEST(GalleryStore, AFailedCopyKeepsNothingAndSaysWhyOnce) {
  testing::TempFolder dir;
  const fs::path picture = WriteFile(dir.path() / "photo.png", "picture");
  // Has to exist before the first Keep, or that failure's line would not be counted.
  LogCapture log;
  // The data folder holds a file where the gallery's folder would be.
  const fs::path blocked = WriteFile(dir.path() / "photos", "not a folder");
  EXPECT_FALSE(Gallery(blocked).Keep(picture, At(2026, 1, 1, 12, 0)));
  // The picture vanished before it could be copied.
  const Gallery gallery(dir.path() / "gallery");
  EXPECT_FALSE(gallery.Keep(dir.path() / "gone.png", At(2026, 1, 1, 12, 0)));
  // Two failures of different kinds, one line each.
  EXPECT_EQ(log.Count("gallery: photo not kept"), 2u);
  // is_empty throws for a path that does not exist, so this also relies on Keep having created the
  // folder before the copy failed.
  EXPECT_TRUE(fs::is_empty(gallery.folder())) << "a failed copy left a file";
}

// Past photo 999999999 the numbers go on and every photo is listed, newest first; nothing is
// ever written over another photo, and whatever holds the next photo's name (a folder, a file
// that is no picture) is passed over.
TEST(GalleryStore, NumbersGoOnPastNineDigitsAndPassOverWhatHoldsTheirName) {
  testing::TempFolder dir;
  const Gallery gallery(dir.path() / "photos");
  const DateTime at = At(2026, 12, 24, 10, 0);
  WriteFile(gallery.folder() / Gallery::FileName(at, 999999999), "the last nine-digit photo");
  const fs::path first = WriteFile(dir.path() / "first.png", "first picture");
  const fs::path second = WriteFile(dir.path() / "second.png", "second picture");
  ASSERT_TRUE(gallery.Keep(first, at));
  ASSERT_TRUE(gallery.Keep(second, at));
  std::vector<KeptPhoto> photos = gallery.List();
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos[0].number, 1000000001);
  EXPECT_EQ(photos[1].number, 1000000000);
  EXPECT_EQ(Bytes(photos[0].file), Bytes(second));
  EXPECT_EQ(Bytes(photos[1].file), Bytes(first)) << "the photo before was written over";

  // A folder with the next photo's name, and one with the name after it (another run's half copy
  // would be a file: either way the name is not the gallery's to take).
  fs::create_directories(gallery.folder() / Gallery::FileName(at, 1000000002));
  fs::create_directories(gallery.folder() / Gallery::FileName(At(2026, 12, 24, 11, 0), 1000000004));
  LogCapture log;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(gallery.Keep(first, At(2026, 12, 24, 11, 0)));
  EXPECT_EQ(log.Count("gallery: photo not kept"), 0u);
  photos = gallery.List();
  ASSERT_EQ(photos.size(), 5u);
  EXPECT_EQ(photos[0].number, 1000000006);
  EXPECT_EQ(photos[1].number, 1000000005);
  EXPECT_TRUE(fs::is_directory(gallery.folder() / Gallery::FileName(at, 1000000002)));
}

// The camera of a level, with the front end's capture reading a small screen, a fixed device
// clock and a data folder of its own.
class GalleryPhoto : public MatchTest {
 protected:
  // The base class goes first, because the engine it prepares is used below. The clock and data
  // folder set here belong to the device, not to the scene, so TearDown has to put them back.
  void SetUp() override {
    MatchTest::SetUp();
    GetDevice().SetDataFolder(data_.path());
    InstallDeviceClock(clock_);
    ScreenCapture& capture = engine().Module<ScreenCapture>();
    // Each capture delivers the same plain 18 by 32 picture, so the camera's whole path to a PNG
    // file runs without a real screen.
    capture.SetFrameReader([](CapturedFrame& f) {
      f.width = 18;
      f.height = 32;
      f.texels.assign(18 * 32, Rgba8{230, 80, 140, 255});
      return true;
    });
    capture.SetDeliverNextFrame(true);
    Node* root = engine().CreateNode("Level");
    frame_ = root->AddChild("PhotoFrame");
    frame_->SetActive(false);
    camera_ = root->AddChild("Camera")->AddComponent<CameraClick>();
    // The frame is the only field wired up; lips, share panel, bars and face button stay unset, so
    // Photo has to manage without them here.
    camera_->ShowImage = frame_;
    engine().RunFrames(1);
  }
  void TearDown() override {
    InstallDeviceClock(nullptr);
    // Otherwise the device would go on pointing at this test's temporary folder after data_ is
    // gone.
    GetDevice().SetDataFolder(Device::DefaultDataFolder());
    MatchTest::TearDown();
  }
  // The photo, and the time until its frame is open.
  void TakePhoto() {
    camera_->Photo();
    // Longer than the 1.5 s that the frame takes to open after the capture.
    Run(2);
  }
  // Builds a new Gallery on each call, so the answer comes from the files on disk and not from
  // anything the camera remembers.
  std::vector<KeptPhoto> Kept() const { return Gallery(data_.path() / photo::kGalleryFolder).List(); }

  testing::TempFolder data_;
  // Shared with the device, so a test can move the time while the clock is installed. It does not
  // follow Run.
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(At(2026, 12, 24, 18, 30));
  Node* frame_ = nullptr;
  CameraClick* camera_ = nullptr;
};

TEST_F(GalleryPhoto, EveryPhotoJoinsTheGalleryWithTheDeviceDateUnlessTheSettingIsOff) {
  struct Case {
    const char* setting;
    // Not used for the never-set case, which deletes the key instead. That case and off would both
    // read as 0, so the pair shows that an absent key means on.
    int value;
    bool kept;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"never set", 0, true}, {"on", 1, true}, {"off", 0, false}}) {
    SCOPED_TRACE(c.setting);
    // Photos of the previous case would otherwise be counted in this one.
    fs::remove_all(data_.path() / photo::kGalleryFolder);
    clock_->Set(At(2026, 12, 24, 18, 30));
    GetPrefs().DeleteKey(keys::kSettingGallery);
    if (std::string(c.setting) != "never set") GetPrefs().SetInt(keys::kSettingGallery, c.value);
    frame_->SetActive(false);
    TakePhoto();
    // Moves 18:30 to 18:33, the date expected of the newer photo.
    clock_->Advance(Duration::FromMinutes(3));
    TakePhoto();
    EXPECT_TRUE(frame_->activeSelf()) << "the photo frame opens either way";
    const std::vector<KeptPhoto> kept = Kept();
    if (!c.kept) {
      EXPECT_TRUE(kept.empty());
      continue;
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].taken, At(2026, 12, 24, 18, 33));
    EXPECT_EQ(kept[1].taken, At(2026, 12, 24, 18, 30));
    // The level's own photo file holds only the latest picture, so it is compared with the newest
    // kept one.
    EXPECT_EQ(Bytes(kept[0].file), Bytes(data_.path() / photo::kPhotoFile));
  }
}

TEST_F(GalleryPhoto, APhotoThatCannotBeKeptStillOpensItsFrameAndTheNextOneIsKept) {
  // A regular file sits where the gallery's folder belongs, so the folder cannot be created and
  // keeping the copy fails.
  const fs::path blocked =
      WriteFile(data_.path() / photo::kGalleryFolder, "a full disk, or a file in the way");
  LogCapture log;
  TakePhoto();
  EXPECT_TRUE(frame_->activeSelf());
  EXPECT_TRUE(fs::is_regular_file(data_.path() / photo::kPhotoFile)) << "the level's own photo is there";
  EXPECT_EQ(log.Count("gallery: photo not kept"), 1u);

  // Only the obstacle goes; the camera stays the same, so the failure must not have switched
  // keeping off.
  fs::remove(blocked);
  frame_->SetActive(false);
  TakePhoto();
  ASSERT_EQ(Kept().size(), 1u);
  // The failed attempt used up no number.
  EXPECT_EQ(Kept()[0].number, 1);
}

}  // namespace
}  // namespace lip::test
