// Comparing names and addresses without regard to ASCII letter case.
#pragma once

#include <cctype>
#include <string_view>

namespace lip {

// std::tolower is only defined for EOF and values an unsigned char can hold, so a negative char
// has to be cast first.
inline bool SameLetterNoCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (!SameLetterNoCase(text[i], prefix[i])) return false;
  return true;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal sizes turn the prefix test into a whole-string one.
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace lip
