#include "photo/gallery.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "state/settings.h"

namespace lip::photo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "photo-";
constexpr std::string_view kExtension = ".png";
// Up to 18 digits: every number fits a 64-bit integer, and a gallery would take a billion
// photos a second for thirty years to reach the last one.
constexpr size_t kMaxNumberDigits = 18;
constexpr int64_t kLastNumber = 999'999'999'999'999'999;

// Exactly `count` decimal digits at `at`.
std::optional<int64_t> Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

Gallery Gallery::OfDevice() { return Gallery(GetDevice().DataFolder() / kGalleryFolder); }

bool Gallery::KeepingOn() { return IsOn(Setting::kGallery); }

std::string Gallery::FileName(const DateTime& taken, int64_t number) {
  return fmt::format("{}{:04}{:02}{:02}-{:02}{:02}{:02}-{}{}", kPrefix, taken.Year(), taken.Month(),
                     taken.Day(), taken.Hour(), taken.Minute(), taken.Second(), number, kExtension);
}

std::optional<KeptPhoto> Gallery::ParseFileName(std::string_view name) {
  // "photo-" YYYYMMDD "-" HHMMSS "-" number ".png"
  constexpr size_t kDate = kPrefix.size(), kTime = kDate + 9, kNumber = kTime + 7;
  if (name.size() <= kNumber + kExtension.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kExtension) || name[kTime - 1] != '-' || name[kNumber - 1] != '-')
    return std::nullopt;
  const auto year = Digits(name, kDate, 4), month = Digits(name, kDate + 4, 2),
             day = Digits(name, kDate + 6, 2);
  const auto hour = Digits(name, kTime, 2), minute = Digits(name, kTime + 2, 2),
             second = Digits(name, kTime + 4, 2);
  const size_t numberDigits = name.size() - kExtension.size() - kNumber;
  if (numberDigits > kMaxNumberDigits || name[kNumber] == '0') return std::nullopt;
  const auto number = Digits(name, kNumber, numberDigits);
  if (!year || !month || !day || !hour || !minute || !second || !number) return std::nullopt;
  const auto taken =
      DateTime::FromParts(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                          static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second));
  if (!taken) return std::nullopt;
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

int64_t Gallery::HighestNumber() const {
  // Whatever holds a photo's name counts, a folder or a broken file too: the next photo never
  // meets it.
  int64_t highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (auto photo = ParseFileName(it->path().filename().string()))
      highest = std::max(highest, photo->number);
  return highest;
}

std::optional<KeptPhoto> Gallery::Keep(const fs::path& picture, const DateTime& taken) const {
  const int64_t next = HighestNumber() + 1;
  if (next > kLastNumber) {
    LogWarning("gallery: photo not kept in {}: every photo number is taken", folder_.string());
    return std::nullopt;
  }
  // Never over another file: a name taken meanwhile is passed over for the next number.
  LogDebug("gallery: copying the photo into {}", folder_.string());
  std::string error;
  const auto copy = CopyIntoNewFile(
      picture, folder_, [&taken](uint64_t n) { return FileName(taken, static_cast<int64_t>(n)); },
      static_cast<uint64_t>(next), static_cast<uint64_t>(kLastNumber), error);
  if (!copy) {
    LogWarning("gallery: photo not kept in {}: {}", folder_.string(), error);
    return std::nullopt;
  }
  return KeptPhoto{copy->path, taken, static_cast<int64_t>(copy->number)};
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
