#include "platform/services/review_service.h"
#include "platform/services/services_state.h"

namespace lip {
namespace {
std::unique_ptr<ReviewService>& Slot() { return ServicesShared().reviewService; }
}  // namespace

ReviewService* GetReviewService() { return Slot().get(); }
void SetReviewService(std::unique_ptr<ReviewService> service) { Slot() = std::move(service); }

}  // namespace lip
