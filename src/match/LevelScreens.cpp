/*
 * Keeps a single link per world to the screens over the level; linking again replaces it, and
 * lookups return null once the owner is gone.
 */
#include "match/LevelScreens.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rg {
namespace {

struct LevelScreensLink {
  Ref<Component> owner;
  // A raw pointer, valid only while owner is alive.
  LevelScreens* screens = nullptr;
};

}  // namespace

void LinkLevelScreens(World& world, Component& owner, LevelScreens& screens) {
  auto* link = world.Get<LevelScreensLink>();
  if (!link) link = world.Own(std::make_unique<LevelScreensLink>());
  link->owner = &owner;
  link->screens = &screens;
}

LevelScreens* FindLevelScreens(const World& world) {
  const auto* link = world.Get<LevelScreensLink>();
  return link && link->owner ? link->screens : nullptr;
}

}  // namespace rg
