/*
 * Records the last banner request in two static fields and logs it; no banner is drawn from here.
 */
#include "services/ad_banners.h"

#include "platform/core/log.h"

namespace lip {

AdPosition AdBanners::position_ = AdPosition::Bottom;
bool AdBanners::bigBanner_ = false;

void AdBanners::ShowBannerAll(AdPosition position) {
  position_ = position;
  LogInfo("banners requested at the {} (no ad kit in this build)", position == AdPosition::Top ? "top" : "bottom");
}

void AdBanners::ShowBigBanner() {
  bigBanner_ = true;
  LogInfo("big banner requested (no ad kit in this build)");
}

void AdBanners::HideBigBanner() {
  bigBanner_ = false;
  LogInfo("big banner hidden");
}

void AdBanners::ResetForTests() {
  // Both values match the static initialisers above, so each test starts from the start-up state.
  position_ = AdPosition::Bottom;
  bigBanner_ = false;
}

}  // namespace lip
