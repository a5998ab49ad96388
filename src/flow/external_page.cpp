#include "flow/external_page.h"

#include <cctype>
#include <string>

#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"

namespace lip {

bool IsOpenableAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
  // Control characters and spaces have no place in an address and could confuse the opener.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenExternalPage(std::string_view settingsKey) {
  std::string address = GetSettings().Text(settingsKey);
  if (!IsOpenableAddress(address)) {
    LogWarning("external page {}: \"{}\" is not an https address; not opened", settingsKey, address);
    return false;
  }
  return GetDevice().OpenUrl(address);
}

}  // namespace lip
