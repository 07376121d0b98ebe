#pragma once

namespace rg {

class World;

// The scene the app opens with: the objects that live for the whole run
// (tuning values, rewarded videos, services) and a splash shown while the
// services start, then the first level scene.
void BuildEntryScene(World& world);

}  // namespace rg
