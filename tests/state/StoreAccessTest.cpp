/*
 * Checks that Progress returns the store provided to a World, so writes reach the preferences
 * behind it, and that a World without one gets its own in-memory store, which keeps its values
 * between calls and shares none with another World.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "state/MemoryPreferenceStore.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

TEST(StoreAccess, UsesTheProvidedStoreElseOneInMemoryPerWorld) {
  MemoryPreferenceStore preferences;
  ProgressStore provided(preferences);
  World withStore;
  withStore.Provide<ProgressStore>(&provided);
  Progress(withStore).SetInt("Level", 4);
  EXPECT_EQ(preferences.GetInt("Level"), 4);

  World bare;
  Progress(bare).SetInt("Level", 7);
  EXPECT_EQ(Progress(bare).GetInt("Level"), 7);
  World other;
  EXPECT_EQ(Progress(other).GetInt("Level"), 0);
}

}  // namespace
}  // namespace rg
