#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

class Object;
class World;

// The shop's preview stage, far below the arena where no level camera looks: a camera tagged
// "MarketCamera" at the stage's origin looking down its −z axis, seeing only the stage's layer,
// switched on by the shop while it is open. The models stand in front of it.
inline constexpr int kShopStageLayer = 20;
Object& BuildShopStage(World& world);

// One preview model per player (named after the player, wearing the saved outfit, with every
// sneaker, hat, bag and sleeve to try on) and per ball skin.
std::vector<Template> MenuPlayerTemplates();
std::vector<Template> BallPreviewTemplates();

}  // namespace rg
