#include "state/StoreAccess.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/MemoryPreferenceStore.h"

namespace rg {
namespace {

// Kept per world for the worlds that were given no store.
struct MemoryProgress {
  MemoryPreferenceStore preferences;
  ProgressStore progress{preferences};
};

}  // namespace

ProgressStore& Progress(World& world) {
  if (ProgressStore* provided = world.Get<ProgressStore>()) return *provided;
  auto* fallback = world.Get<MemoryProgress>();
  if (!fallback) {
    Log::Debug("no saved-progress store provided: keeping progress in memory");
    fallback = world.Own(std::make_unique<MemoryProgress>());
  }
  return fallback->progress;
}

}  // namespace rg
