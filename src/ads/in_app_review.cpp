#include "ads/in_app_review.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "state/analytics_events.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr int kReviewError = -1;
}  // namespace

void InAppReview::Describe(TypeBuilder<InAppReview>& t) {
  t.Op("ShowInGameRating", &InAppReview::ShowInGameRating);
}
LIP_COMPONENT(InAppReview);

// The game carries its own review service unless the platform set one.
void InAppReview::OnCreate() {
  Instance = this;
  if (!GetReviewService()) SetReviewService(std::make_unique<LocalReviewService>());
}

void InAppReview::ShowInGameRating() {
  ++requestCount;
  StartRoutine(ReviewRoutine());
}

Routine InAppReview::ReviewRoutine() {
  reviewManager = GetReviewService();
  if (!reviewManager) co_return;
  requested_.reset();
  launched_.reset();
  Handle<InAppReview> self = this;
  reviewManager->RequestReviewFlow([self](int error, ReviewInfo info) {
    if (InAppReview* r = self.get()) r->requested_ = std::pair{error, info};
  });
  co_await WaitUntil([this] { return requested_.has_value(); });
  if (requested_->first != 0) co_return;

  reviewManager->LaunchReviewFlow(requested_->second, [self](int error) {
    if (InAppReview* r = self.get()) r->launched_ = error;
  });
  co_await WaitUntil([this] { return launched_.has_value(); });
  if (*launched_ != 0) co_return;
  LogInfo("In app Review Successfull!");
  QuizAnalytics::ReportEvent("InAppReview");
}

// ---- The local service and its dialog ----

void LocalReviewService::RequestReviewFlow(std::function<void(int, ReviewInfo)> done) {
  // Nothing to fetch here: the info is at hand.
  done(0, ReviewInfo{nextInfo_++});
}

void LocalReviewService::LaunchReviewFlow(ReviewInfo, std::function<void(int)> done) {
  Engine* engine = Engine::CurrentOrNull();
  const Node* prototype = engine ? GetTemplates().LoadTemplate(kDialogTemplate) : nullptr;
  if (!prototype) {
    LogWarning("review: no dialog \"{}\"", kDialogTemplate);
    done(kReviewError);
    return;
  }
  Node* node = engine->Instantiate(*prototype);
  ReviewDialog* dialog = node->GetComponent<ReviewDialog>();
  if (!dialog) {
    engine->Destroy(node);
    done(kReviewError);
    return;
  }
  dialog->done = std::move(done);
}

void ReviewDialog::Describe(TypeBuilder<ReviewDialog>& t) {
  t.Field("message", &ReviewDialog::message).Field("stars", &ReviewDialog::stars);
  t.Op("Rate", &ReviewDialog::Rate)
      .Op("NotNow", &ReviewDialog::NotNow)
      .Op("CloseNow", &ReviewDialog::CloseNow);
}
LIP_COMPONENT(ReviewDialog);

// The stars up to the one tapped light up; the rating stays on this device.
void ReviewDialog::Rate(int count) {
  if (answered_ || count < 1 || count > 5) return;
  answered_ = true;
  GetPrefs().SetInt(keys::kReviewRating, count);
  LogInfo("review: {} star(s) given", count);
  for (size_t i = 0; i < stars.size(); ++i)
    if (Node* star = stars[i].get())
      if (Node* lit = star->childCount() > 0 ? star->child(0) : nullptr)
        lit->SetActive(static_cast<int>(i) < count);
  if (Text* m = message.get()) m->text = "Thank you for rating Lip Studio!";
  Invoke("CloseNow", kThanksSeconds);
}

void ReviewDialog::NotNow() {
  if (answered_) return;
  answered_ = true;
  CloseNow();
}

void ReviewDialog::CloseNow() { Engine::Current().Destroy(node()); }

// Closed by a button or with its scene: the flow ends either way, without an error.
void ReviewDialog::OnDestroy() {
  if (auto d = std::exchange(done, nullptr)) d(0);
}

}  // namespace lip
