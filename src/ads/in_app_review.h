// The in-app review of the rate-us panel, and the review service this game carries on a desktop:
// an in-game dialog with five stars. A star records the rating in the preference store and thanks
// the player; "Not now" closes it. The service tells the game nothing about the rating.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/review_service.h"
#include "state/game_state.h"

namespace lip {

class Text;

class InAppReview : public Component {
 public:
  static inline Handle<InAppReview>& Instance = g_gameState.inAppReview.Instance;
  static void Describe(TypeBuilder<InAppReview>& t);

  // The review routine: a fresh client, a review info, then the dialog.
  void ShowInGameRating();
  // Requests made in this process (the rate-us panel's tests read it).
  static inline int& requestCount = g_gameState.inAppReview.requestCount;

 protected:
  void OnCreate() override;

 private:
  Routine ReviewRoutine();
  ReviewService* reviewManager = nullptr;
  // The answers of the running request, once they came.
  std::optional<std::pair<int, ReviewInfo>> requested_;
  std::optional<int> launched_;
};

// The review dialog's own component (template "ui/review dialog").
class ReviewDialog : public Component {
 public:
  Handle<Text> message;
  std::vector<Handle<Node>> stars;
  static constexpr float kThanksSeconds = 1.5f;
  static void Describe(TypeBuilder<ReviewDialog>& t);

  void Rate(int stars);
  void NotNow();
  // Runs once when the dialog closes (error 0).
  std::function<void(int)> done;

 protected:
  void OnDestroy() override;

 private:
  void CloseNow();
  bool answered_ = false;
};

class LocalReviewService : public ReviewService {
 public:
  static constexpr const char* kDialogTemplate = "ui/review dialog";
  void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done) override;
  void LaunchReviewFlow(ReviewInfo info, std::function<void(int error)> done) override;

 private:
  int nextInfo_ = 1;
};

}  // namespace lip
