// The player's gallery: every photo the game takes (a finished level's, a free-style one) is kept
// in the data folder's "photos" folder as a PNG, while the gallery setting is on. A kept photo's
// file name is made here and only here, from the device clock's date and a number one past every
// photo already kept ("photo-20260101-120000-3.png"), so nothing from outside ever names a file,
// and the number alone orders the photos even when the clock goes back.
//
// A photo is copied into a temporary file beside its place, flushed to the disk and renamed into
// it, so the gallery never lists half a picture, and never over another file (a name taken, even
// by a folder, is passed over). A copy that fails (a full disk, a folder that cannot be made)
// leaves nothing behind, logs one line and the game goes on; one cut short by a kill is removed
// when the game next starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"

namespace lip::photo {

inline constexpr const char* kGalleryFolder = "photos";

struct KeptPhoto {
  std::filesystem::path file;
  DateTime taken;      // the device's local date and time when the photo was taken
  int64_t number = 0;  // 1 for the first photo ever kept
};

class Gallery {
 public:
  explicit Gallery(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The data folder's gallery.
  static Gallery OfDevice();
  // The player keeps photos unless the setting "Keep photos in gallery" is off (it starts on).
  static bool KeepingOn();

  const std::filesystem::path& folder() const { return folder_; }

  // Every kept photo, newest first. Files the gallery did not name are none of its photos.
  std::vector<KeptPhoto> List() const;
  // Where the screen keeps a small copy of a photo for its grid (a hidden folder of the gallery's).
  std::filesystem::path SmallCopyOf(const KeptPhoto& photo) const;
  // Copies the picture into the gallery as the newest photo; nullopt (after one log line) when it
  // could not be kept.
  std::optional<KeptPhoto> Keep(const std::filesystem::path& picture, const DateTime& taken) const;

  static std::string FileName(const DateTime& taken, int64_t number);
  // The date and number of a name FileName made; nullopt for any other name.
  static std::optional<KeptPhoto> ParseFileName(std::string_view name);

 private:
  // The highest number any entry's name holds (0 for none).
  int64_t HighestNumber() const;

  std::filesystem::path folder_;
};

// What the gallery shows under a photo: "1 Jan 2026, 12:00".
std::string DateText(const DateTime& taken);

// The photo just written to `picture` joins the data folder's gallery when the player keeps
// photos.
void KeepPhoto(const std::filesystem::path& picture, const DateTime& taken);

}  // namespace lip::photo
