#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rg {

class World;

// Permission to show the rating dialog once, obtained from a review request.
struct ReviewInfo {
  int requestNumber = 0;
};

// An operation of the review flow, finished some frames later (the routine waits on `done`).
struct ReviewOperation {
  bool done = false;
  // Why it did not succeed; empty on success.
  std::string error;
  // Set by a successful request.
  std::optional<ReviewInfo> reviewInfo;
};

// The store-review facility: an in-game rating dialog (RatingDialog) that, when accepted, opens
// the store page. Like a store, it decides whether the dialog is shown: a request while a
// rating dialog is already open answers with an error.
class StoreReview {
 public:
  explicit StoreReview(World& world) : world_(world) {}

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  // Shows the dialog; done when the player has answered or the dialog went away.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& reviewInfo);

 private:
  World& world_;
  int requests_ = 0;
};

}  // namespace rg
