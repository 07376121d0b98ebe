#include "scenes/LevelScene.h"

#include "engine/core/World.h"

namespace rg {
namespace {

void BuildLevelScene(World& world) {
  world.CreateObject("Level");
}

}  // namespace

void BuildNormalScene(World& world) {
  BuildLevelScene(world);
}
void BuildAlleyOopScene(World& world) {
  BuildLevelScene(world);
}
void BuildTrambolineScene(World& world) {
  BuildLevelScene(world);
}
void BuildBallMachineScene(World& world) {
  BuildLevelScene(world);
}
void BuildBossScene(World& world) {
  BuildLevelScene(world);
}
void BuildTutorialScene(World& world) {
  BuildLevelScene(world);
}

}  // namespace rg
