/*
 * Owns the process's single review service; setting another destroys the previous one, so pointers
 * fetched earlier become invalid.
 */
#include "platform/services/review_service.h"

namespace lip {
namespace {
std::unique_ptr<ReviewService>& Slot() {
  static std::unique_ptr<ReviewService> service;
  return service;
}
}  // namespace

ReviewService* GetReviewService() { return Slot().get(); }
void SetReviewService(std::unique_ptr<ReviewService> service) { Slot() = std::move(service); }

}  // namespace lip
