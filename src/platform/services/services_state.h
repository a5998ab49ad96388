// The platform services the process shares: the analytics journal, the remote values, the
// preference store, the ad kit, the review service and the share sheet. One object, made at its
// first use; a service not installed yet is made on its first use (the in-memory store, the
// desktop share sheet) or is absent (the ad kit, the review service).
#pragma once

#include <memory>

#include "platform/device/pref_store.h"
#include "platform/services/ad_kit.h"
#include "platform/services/analytics.h"
#include "platform/services/remote_values.h"
#include "platform/services/review_service.h"
#include "platform/services/share_sheet.h"

namespace lip {

struct ServicesState {
  Analytics analytics;
  RemoteSettings remoteSettings;
  RemoteConfig remoteConfig;
  AdTestValues adTestValues;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<AdKit> adKit;
  std::unique_ptr<ReviewService> reviewService;
  std::unique_ptr<ShareSheet> shareSheet;
};

ServicesState& ServicesShared();

}  // namespace lip
