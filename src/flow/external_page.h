// Pages outside the game (store page, developer page, privacy policy, terms, more games). Their
// addresses are build settings; only https addresses are handed to the device, so a damaged or
// edited settings file can never make the game open a local file or start a program.
#pragma once

#include <string_view>

namespace lip {

// Opens the address under `settingsKey` of the build settings ("links.privacyPolicy", ...).
// False, with a log line, when the setting is missing or not an https address.
bool OpenExternalPage(std::string_view settingsKey);

// The rule on its own: an address the game may open.
bool IsOpenableAddress(std::string_view address);

}  // namespace lip
