/*
 * Stores photos as numbered PNG files in one folder, with the file names as the only index.
 * KeepPhoto checks the setting and calls Keep, which takes the highest number from List, copies
 * the picture under a temporary name and renames it. List reads the folder anew on each call and
 * recovers date and number through ParseFileName, which undoes FileName, so those two must change
 * together.
 */
#include "photo/gallery.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "state/settings.h"

namespace lip::photo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "photo-";
constexpr std::string_view kExtension = ".png";
// Nine digits reach at most 999,999,999, which a 32-bit int holds; ten could overflow the sum in
// Digits.
constexpr size_t kMaxNumberDigits = 9;  // keeps the number inside an int

// Exactly `count` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  // A field running past the end is refused whole; "07" gives 7.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

Gallery Gallery::OfDevice() { return Gallery(GetDevice().DataFolder() / kGalleryFolder); }

bool Gallery::KeepingOn() { return IsOn(Setting::kGallery); }

std::string Gallery::FileName(const DateTime& taken, int number) {
  // Date and time have fixed widths so that ParseFileName can find them by offset; the number
  // varies in length and therefore comes last.
  return fmt::format("{}{:04}{:02}{:02}-{:02}{:02}{:02}-{}{}", kPrefix, taken.Year(), taken.Month(),
                     taken.Day(), taken.Hour(), taken.Minute(), taken.Second(), number, kExtension);
}

std::optional<KeptPhoto> Gallery::ParseFileName(std::string_view name) {
  // "photo-" YYYYMMDD "-" HHMMSS "-" number ".png"
  constexpr size_t kDate = kPrefix.size(), kTime = kDate + 9, kNumber = kTime + 7;
  // The length is tested first, which keeps the indexing below in range and leaves at least one
  // digit: "photo-20260101-120000-3.png" has 27 characters against a limit of 26.
  if (name.size() <= kNumber + kExtension.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kExtension) || name[kTime - 1] != '-' || name[kNumber - 1] != '-')
    return std::nullopt;
  const auto year = Digits(name, kDate, 4), month = Digits(name, kDate + 4, 2),
             day = Digits(name, kDate + 6, 2);
  const auto hour = Digits(name, kTime, 2), minute = Digits(name, kTime + 2, 2),
             second = Digits(name, kTime + 4, 2);
  const size_t numberDigits = name.size() - kExtension.size() - kNumber;
  // Refusing a leading zero rules out number 0 and spellings such as "03", which FileName does not
  // produce.
  if (numberDigits > kMaxNumberDigits || name[kNumber] == '0') return std::nullopt;
  const auto number = Digits(name, kNumber, numberDigits);
  if (!year || !month || !day || !hour || !minute || !second || !number) return std::nullopt;
  const auto taken = DateTime::FromParts(*year, *month, *day, *hour, *minute, *second);
  if (!taken) return std::nullopt;
  // A bare name has no folder, so the path stays empty until List fills it in.
  return KeptPhoto{{}, *taken, *number};
}

std::vector<KeptPhoto> Gallery::List() const {
  std::vector<KeptPhoto> photos;
  std::error_code ec;
  // A folder that does not exist yet sets ec and gives an empty list; an error midway ends the
  // walk with the photos found so far.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    auto photo = ParseFileName(it->path().filename().string());
    if (!photo) continue;
    photo->file = it->path();
    photos.push_back(std::move(*photo));
  }
  std::sort(photos.begin(), photos.end(), [](const KeptPhoto& a, const KeptPhoto& b) {
    // Keep relies on the highest number coming first; the time only settles equal numbers.
    if (a.number != b.number) return a.number > b.number;
    return a.taken.UtcTicks() > b.taken.UtcTicks();
  });
  return photos;
}

fs::path Gallery::SmallCopyOf(const KeptPhoto& photo) const {
  // The copy has the photo's own file name, but List does not enter subfolders, so it is not taken
  // for a photo.
  return folder_ / ".small" / photo.file.filename();
}

std::optional<KeptPhoto> Gallery::Keep(const fs::path& picture, const DateTime& taken) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    LogWarning("gallery: photo not kept, the folder {} cannot be made: {}", folder_.string(), ec.message());
    return std::nullopt;
  }
  const std::vector<KeptPhoto> kept = List();
  // One past the highest number, not the count: if only photos 1 and 3 remain, the next is 4.
  const int number = kept.empty() ? 1 : kept.front().number + 1;
  KeptPhoto photo{folder_ / FileName(taken, number), taken, number};
  // Hidden and of another name, a half-copied file is never one of the gallery's photos.
  const fs::path temp = folder_ / ("." + photo.file.filename().string() + ".part");
  // Overwriting lets a leftover temporary file of the same name be replaced.
  fs::copy_file(picture, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, photo.file, ec);
  if (ec) {
    // The cleanup and the measurements use their own error codes, so ec still holds the original
    // failure for the log.
    std::error_code ignored;
    fs::remove(temp, ignored);
    // A copy that runs out of room often reports only an I/O error: say what the player can mend.
    std::error_code spaceError, sizeError;
    const fs::space_info space = fs::space(folder_, spaceError);
    const uintmax_t size = fs::file_size(picture, sizeError);
    if (!spaceError && !sizeError && space.available < size)
      LogWarning("gallery: photo not kept in {}: the disk is full ({} KB free, the photo needs {} KB)",
                 folder_.string(), space.available / 1024, size / 1024);
    else
      LogWarning("gallery: photo not kept in {}: {}", folder_.string(), ec.message());
    return std::nullopt;
  }
  return photo;
}

std::string DateText(const DateTime& taken) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The array starts at 0 and months at 1, so month 1 picks "Jan".
  return fmt::format("{} {} {}, {:02}:{:02}", taken.Day(), kMonths[taken.Month() - 1], taken.Year(),
                     taken.Hour(), taken.Minute());
}

void KeepPhoto(const fs::path& picture, const DateTime& taken) {
  // The setting is checked here and not in Keep, which stores the picture whatever the setting
  // says.
  if (!Gallery::KeepingOn()) {
    LogDebug("gallery: off, the photo is not kept");
    return;
  }
  if (auto photo = Gallery::OfDevice().Keep(picture, taken))
    LogInfo("gallery: photo {} kept as {}", photo->number, photo->file.filename().string());
}

}  // namespace lip::photo
