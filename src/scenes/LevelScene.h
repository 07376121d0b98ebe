#pragma once

namespace rg {

class World;

// The level scenes. Every one holds the shared arena, the level controller,
// the squad, the defenders and the game canvas; each kind adds its own.
void BuildNormalScene(World& world);
void BuildAlleyOopScene(World& world);
void BuildTrambolineScene(World& world);
void BuildBallMachineScene(World& world);
void BuildBossScene(World& world);
void BuildTutorialScene(World& world);

}  // namespace rg
