#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "services/StoreReview.h"

namespace rg {

// The rating prompt: the component of the hub's `reviewManager` template. At its first frame
// it runs RequestReviews; an error at any step ends the routine quietly (the player sees
// nothing, nothing is sent).
class RManager : public Component {
 public:
  std::string_view TypeName() const override { return "RManager"; }
  void Describe(Inspector& inspector) override;

  std::unique_ptr<StoreReview> reviewManager;
  std::optional<ReviewInfo> reviewInfo;

  void OnStart() override;
  Routine RequestReviews();

  // The template the hub's `reviewManager` field holds.
  static Template ReviewManagerTemplate();

 private:
  RoutineHandle requestReviews_;
};

}  // namespace rg
