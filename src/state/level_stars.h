// The best match score a player has reached on each level, kept so the level grids can show it:
// one stored integer per level, "stars <category progress key> <level>" ("stars galaxy/galaxy 3"),
// 1 to 3 (a level never scored has no key and reads 0). Only a better score replaces the kept one.
#pragma once

#include <string>
#include <string_view>

namespace lip {

class PrefStore;

namespace keys {
inline constexpr std::string_view kStarsPrefix = "stars ";
}  // namespace keys

inline constexpr int kMostStars = 3;

std::string StarsKey(std::string_view folder, int level);
// 0..3: a stored value outside that range (another build's, a damaged one) reads as the nearest.
int BestStars(const PrefStore& prefs, std::string_view folder, int level);
// Keeps `stars` (1..3) for the level when it beats the kept one; true when it was written.
bool KeepStars(PrefStore& prefs, std::string_view folder, int level, int stars);
// The sum of the kept stars of levels 1..levels of the category.
int CategoryStars(const PrefStore& prefs, std::string_view folder, int levels);

}  // namespace lip
