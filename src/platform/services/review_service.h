// The in-app review service: a review info is requested, then the review dialog is launched with
// it; both answer later, on the main thread, with an error code (0: none). Neither tells whether
// the player rated: the service decides what, if anything, is shown.
#pragma once

#include <functional>
#include <memory>

namespace lip {

struct ReviewInfo {
  int id = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done) = 0;
  virtual void LaunchReviewFlow(ReviewInfo info, std::function<void(int error)> done) = 0;
};

// The service of this process, or nullptr.
ReviewService* GetReviewService();
void SetReviewService(std::unique_ptr<ReviewService> service);

}  // namespace lip
