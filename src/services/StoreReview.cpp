/*
 * Runs a store review in two steps over the in-game rating dialog: a request is answered at once,
 * while a launch finishes only when the dialog reports that it closed.
 */
#include "services/StoreReview.h"

#include "engine/core/World.h"
#include "services/RatingDialog.h"

namespace rg {

std::shared_ptr<ReviewOperation> StoreReview::RequestReviewFlow() {
  auto request = std::make_shared<ReviewOperation>();
  if (world_.FindComponent<RatingDialog>()) {
    request->error = "a rating dialog is already open";
  } else {
    request->reviewInfo = ReviewInfo{++requests_};
  }
  request->done = true;
  return request;
}

std::shared_ptr<ReviewOperation> StoreReview::LaunchReviewFlow(const ReviewInfo&) {
  auto launch = std::make_shared<ReviewOperation>();
  RatingDialog& dialog = RatingDialog::Open(world_);
  // The handler shares ownership, so the operation outlives a caller that drops it.
  dialog.onClosed = [launch](bool) { launch->done = true; };
  return launch;
}

}  // namespace rg
