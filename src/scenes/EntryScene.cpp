/*
 * Fills the opening scene with two root objects, the tuning values first and then the splash.
 */
#include "scenes/EntryScene.h"

#include "engine/core/World.h"
#include "flow/SplashController.h"
#include "state/RemoteVariables.h"

namespace rg {

void BuildEntryScene(World& world) {
  world.CreateObject("Remote Variables").AddComponent<RemoteVariables>();
  world.CreateObject("Splash").AddComponent<SplashController>();
}

}  // namespace rg
