#pragma once

namespace rg {

// Fills the engine's registries with the game's content: the physics layers and their matrix,
// the sounds, the screens' sprites, the characters' clips and animator graph. The game host
// calls it before it builds the world; calling it again changes nothing.
void RegisterGameContent();

}  // namespace rg
