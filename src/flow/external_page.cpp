#include "flow/external_page.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/text_compare.h"
#include "platform/device/device.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"

namespace lip {

// The menus open secure pages only; the device refuses malformed addresses of any scheme.
bool IsOpenableAddress(std::string_view address) { return StartsWithNoCase(address, "https://"); }

bool OpenExternalPage(std::string_view settingsKey) {
  std::string address = GetSettings().Text(settingsKey);
  if (!IsOpenableAddress(address)) {
    LogWarning("external page {}: \"{}\" is not an https address; not opened", settingsKey, address);
    return false;
  }
  return GetDevice().OpenUrl(address);
}

}  // namespace lip
