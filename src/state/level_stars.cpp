#include "state/level_stars.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/pref_store.h"

namespace lip {

std::string StarsKey(std::string_view folder, int level) {
  return std::string(keys::kStarsPrefix) + std::string(folder) + " " + std::to_string(level);
}

int BestStars(const PrefStore& prefs, std::string_view folder, int level) {
  return std::clamp(prefs.GetInt(StarsKey(folder, level), 0), 0, kMostStars);
}

bool KeepStars(PrefStore& prefs, std::string_view folder, int level, int stars) {
  if (folder.empty() || level < 1 || stars < 1) return false;
  stars = std::min(stars, kMostStars);
  const int best = BestStars(prefs, folder, level);
  if (stars <= best) return false;
  prefs.SetInt(StarsKey(folder, level), stars);
  LogInfo("stars: level {} of \"{}\" now {} (was {})", level, folder, stars, best);
  return true;
}

int CategoryStars(const PrefStore& prefs, std::string_view folder, int levels) {
  int sum = 0;
  for (int level = 1; level <= levels; ++level) sum += BestStars(prefs, folder, level);
  return sum;
}

}  // namespace lip
