#include "app/Game.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rg {

int RunGame(const AppOptions& options) {
  World world;
  if (!options.headless) Log::Warning("no window layer yet: running headless");
  const long frames = options.frames > 0 ? options.frames : 60;
  world.StepFrames(static_cast<int>(frames));
  Log::Info("ran " + std::to_string(world.time().frameCount) + " frames");
  return 0;
}

}  // namespace rg
