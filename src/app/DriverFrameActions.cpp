/*
 * Runs queued actions before a frame; the queue is emptied first, so actions queued meanwhile wait
 * for the next one.
 */
#include "app/DriverFrameActions.h"

#include <utility>

#include "engine/core/World.h"

namespace rg {

DriverFrameActions::DriverFrameActions(World& world) : world_(world) {
  world_.AddSystem(this);
}

DriverFrameActions::~DriverFrameActions() {
  world_.RemoveSystem(this);
}

void DriverFrameActions::BeforeFrame() {
  for (auto& action : std::exchange(pending_, {})) action();
}

}  // namespace rg
