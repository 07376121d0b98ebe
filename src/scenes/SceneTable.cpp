/*
 * Hands the world one record for each scene: its build index from SceneTable.h, a name and the
 * function that builds it. A new scene needs an index there and a record here.
 */
#include "scenes/SceneTable.h"

#include "engine/core/World.h"
#include "scenes/EntryScene.h"
#include "scenes/LevelScene.h"

namespace rg {

void RegisterGameScenes(World& world) {
  world.RegisterScene({kEntryScene, "Entry", BuildEntryScene});
  world.RegisterScene({kNormalScene, "Normal", BuildNormalScene});
  world.RegisterScene({kAlleyOopScene, "AlleyOop", BuildAlleyOopScene});
  world.RegisterScene({kTrambolineScene, "Tramboline", BuildTrambolineScene});
  world.RegisterScene({kBallMachineScene, "BallMachine", BuildBallMachineScene});
  world.RegisterScene({kBossScene, "Boss", BuildBossScene});
  world.RegisterScene({kTutorialScene, "Tutorial", BuildTutorialScene});
}

}  // namespace rg
