#include "services/RManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace rg {

void RManager::Describe(Inspector& inspector) {
  inspector.Field("hasReviewInfo", reviewInfo.has_value());
}

void RManager::OnStart() {
  requestReviews_ = StartRoutine(RequestReviews());
}

Routine RManager::RequestReviews() {
  reviewManager = std::make_unique<StoreReview>(world());
  std::shared_ptr<ReviewOperation> request = reviewManager->RequestReviewFlow();
  // Polled rather than awaited through a capturing condition: g++ 12 mishandles lambda
  // temporaries in co_await expressions.
  while (!request->done) co_await NextFrame();
  if (!request->error.empty() || !request->reviewInfo) {
    // The store's business: the player is not bothered and nothing is reported.
    Log::Debug("rating prompt not shown: " + request->error);
    co_return;
  }
  reviewInfo = request->reviewInfo;
  std::shared_ptr<ReviewOperation> launch = reviewManager->LaunchReviewFlow(*reviewInfo);
  while (!launch->done) co_await NextFrame();
  reviewInfo.reset();
  if (!launch->error.empty()) Log::Debug("rating prompt ended: " + launch->error);
}

Template RManager::ReviewManagerTemplate() {
  return {"ReviewManager", [](Object& root) { root.AddComponent<RManager>(); }};
}

}  // namespace rg
