// Every key the game stores. All values are 32-bit integers except the calendar's "LastRewardTime".
// A key that was never written reads 0 ("missing").
#pragma once

#include <array>
#include <string_view>

namespace lip::keys {

// Category progress: the number of open levels of the folder; level t is open when the value is >= t.
inline constexpr std::string_view kSweet = "sweet/sweet";
inline constexpr std::string_view kPatterns = "patterns/patterns";
inline constexpr std::string_view kNature = "nature/nature";
inline constexpr std::string_view kGalaxy = "galaxy/galaxy";
inline constexpr std::string_view kSpecial = "Special/Special";
inline constexpr std::array<std::string_view, 5> kCategoryFolders = {kSweet, kPatterns, kNature, kGalaxy,
                                                                     kSpecial};

// "SpecialDone <n>" = 1: special level n was finished. The special levels are all open and played
// in any order, so their progress key (a count) cannot tell which ones are done.
inline constexpr std::string_view kSpecialDone = "SpecialDone ";
inline constexpr std::string_view kHand = "hand";            // 1: the grid's pointing hand was shown
inline constexpr std::string_view kBrushHint = "brushHint";  // 1: the first level's brush hint was followed
inline constexpr std::string_view kFreeHandHint = "freeHandHint";  // 1: free style's tool bar hint was shown
inline constexpr std::string_view kAllowMatchDesign = "AllowMatchDesign";  // 1: locked levels show previews
inline constexpr std::string_view kMatchDesignABTesting = "MatchDesignABTesting";  // 1: preview test decided
inline constexpr std::string_view kTotalCoin = "totalCoin";
inline constexpr std::string_view kVibrate = "Vibrate";  // 1 on, 0 off
inline constexpr std::string_view kPrivacy = "privacy";  // 1: consent accepted
// 1: that mini-game was played to its end (set by the scene's ending, read by the mini-games panel).
inline constexpr std::string_view kMiniGamePractice = "miniGamePractice";
inline constexpr std::string_view kMiniGameWipeOff = "miniGameWipeOff";
inline constexpr std::string_view kMiniGameWash = "miniGameWash";
inline constexpr std::string_view kMiniGameDoodle = "miniGameDoodle";
inline constexpr std::string_view kShowRateUs = "showrateus";  // 1: show at next visit, 2: shown
inline constexpr std::string_view kRateUs = "rateus";          // 1: the store page was opened from rate-us
inline constexpr std::string_view kAnalyticsOptOut = "AnalyticsOptOut";  // 1: no analytics events are sent
inline constexpr std::string_view kReviewRating = "ReviewRating";  // 1..5: stars given in the review dialog
// 1: the game has started on this device before; the very first start shows no app-open card.
inline constexpr std::string_view kStartedBefore = "startedBefore";
inline constexpr std::string_view kLastReward = "LastReward";
inline constexpr std::string_view kLastRewardTime = "LastRewardTime";  // text
inline constexpr std::string_view kDebugTime = "DebugTime";
// The settings panel's keys ("settingLeftHanded", ...) and their defaults: state/settings.h.
// The levels' best stars ("stars <category> <level>"): state/level_stars.h. The first-time hints
// ("hintGallery", "hintDailyCalendar", "hintSticker"): flow/first_time_hint.h.

}  // namespace lip::keys
