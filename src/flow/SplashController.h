#pragma once

#include "engine/core/Component.h"

namespace rg {

// The entry scene's splash: shown while the services start and the remote
// tuning values are fetched (for the next run), then the first level scene.
class SplashController : public Component {
 public:
  // The splash stays at least this long, and waits for a running fetch at most this long.
  static constexpr double kMinimumSeconds = 0.5;
  static constexpr double kFetchWaitSeconds = 3.0;

  std::string_view TypeName() const override { return "SplashController"; }
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ShowThenLoadFirstLevel();
};

}  // namespace rg
