#pragma once

#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace rg {

class World;

// Runs the driver's actions at the start of the next frame instead of between frames. An
// operation a script calls then runs as a component's code does: destroying objects and
// loading a scene wait for the end of that frame, so the caller is never torn down under
// itself (between frames both happen at once).
class DriverFrameActions : public WorldSystem {
 public:
  explicit DriverFrameActions(World& world);
  ~DriverFrameActions() override;
  DriverFrameActions(const DriverFrameActions&) = delete;
  DriverFrameActions& operator=(const DriverFrameActions&) = delete;

  void RunInNextFrame(std::function<void()> action) { pending_.push_back(std::move(action)); }
  void BeforeFrame() override;

 private:
  World& world_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace rg
