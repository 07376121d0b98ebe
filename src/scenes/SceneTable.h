#pragma once

namespace rg {

class World;

// Build indices of the game's scenes.
enum SceneIndex : int {
  kEntryScene = 0,
  kNormalScene = 1,
  kAlleyOopScene = 2,
  kTrambolineScene = 3,
  kBallMachineScene = 4,
  kBossScene = 5,
  kTutorialScene = 6,
};

// Registers every scene of the game with the world.
void RegisterGameScenes(World& world);

}  // namespace rg
