#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

// The in-level pick-ups of the collectable cycle, one per collectable item of each category,
// in the order the level controller indexes them: sneakers 1..5, hats, sleeves and bags
// 1..11. Each shows the item, large, turning and glowing before a gold halo, with a trigger
// sphere to touch; its InGameCollectableController does the rest.
std::vector<Template> SneakerPickups();
std::vector<Template> HatPickups();
std::vector<Template> SleevePickups();
std::vector<Template> BagPickups();

}  // namespace rg
