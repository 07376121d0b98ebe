#pragma once

namespace rg {

class World;

// Makes the gameplay panel's prompt (its first child's child 18) the tutorial's draw prompt: the
// TutorialController with the markers' sprites, and the markers' pointer events wired to it.
// Needs the game canvas built first.
void AttachTutorialPrompt(World& world);

}  // namespace rg
