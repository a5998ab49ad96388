#include "services/in_app_review.h"

#include "platform/core/log.h"

namespace lip {

Handle<InAppReview> InAppReview::Instance;
int InAppReview::requestCount = 0;

void InAppReview::Describe(TypeBuilder<InAppReview>& t) { t.Op("ShowInGameRating", &InAppReview::ShowInGameRating); }
LIP_COMPONENT(InAppReview);

void InAppReview::OnCreate() { Instance = this; }

void InAppReview::ShowInGameRating() {
  ++requestCount;
  LogInfo("in-app review requested (no review service in this build)");
}

}  // namespace lip
